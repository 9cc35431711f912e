import QtQuick
import QtQuick.Controls
import Wordlark

// An on-off switch drawn from the theme: a capsule track in the accent colour when on and a soft grey when
// off, with a white knob that slides; a focus ring for the keyboard. The label is not drawn: the row names it.
Switch {
    id: control

    // Fusion's switch sizes itself by its label alone; without one it would be 0 wide and take no click.
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight
    padding: 0
    spacing: 0
    opacity: enabled ? 1 : 0.4

    contentItem: null
    indicator: Rectangle {
        implicitWidth: 34
        implicitHeight: 20
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? Theme.accent : Theme.faded(Theme.label, 0.18)

        Behavior on color {
            ColorAnimation {
                duration: 120
            }
        }

        Rectangle {
            width: parent.height - 4
            height: width
            radius: width / 2
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            color: "white"
            border.width: 1
            border.color: Qt.rgba(0, 0, 0, 0.08)

            Behavior on x {
                NumberAnimation {
                    duration: 120
                    easing.type: Easing.OutCubic
                }
            }
        }

        FocusRing {
            targetRadius: 10
            visible: control.visualFocus
        }
    }
}
