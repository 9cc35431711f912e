import QtQuick
import QtQuick.Shapes

// A trimmed white circle turning once every 0.9 seconds. It turns only while it is shown, so that the
// island costs nothing while it waits unseen.
Item {
    id: spinner

    implicitWidth: 13
    implicitHeight: 13

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.85)
            strokeWidth: 2
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"

            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: spinner.width / 2
                radiusY: spinner.height / 2
                startAngle: 0.15 * 360
                sweepAngle: 0.7 * 360
            }
        }
    }

    RotationAnimator on rotation {
        objectName: "spinnerTurn"
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
        running: spinner.visible
    }
}
