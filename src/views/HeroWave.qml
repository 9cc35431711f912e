pragma ComponentBehavior: Bound

import QtQuick
import Wordlark

// Orange capsules, one per level (0 to 1), side by side on the home screen's hero card; decoration only. The
// bars stay while the levels change, so each one moves to its new height.
Row {
    id: wave

    property var levels: []

    spacing: 4
    height: 36
    Accessible.ignored: true

    Repeater {
        model: wave.levels.length

        delegate: Item {
            id: bar

            required property int index

            width: 4
            height: wave.height

            Rectangle {
                objectName: "waveBar"
                anchors.verticalCenter: parent.verticalCenter
                width: 4
                height: wave.levels[bar.index] * 28 + 6
                radius: 2
                color: Theme.orange

                Behavior on height {
                    NumberAnimation {
                        duration: 80
                        easing.type: Easing.Linear
                    }
                }
            }
        }
    }
}
