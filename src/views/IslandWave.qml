pragma ComponentBehavior: Bound

import QtQuick
import Wordlark

// The recording's level meter: one capsule per level, from 3 to 16 high, following the levels quickly.
Row {
    id: wave

    // Each from 0 to 1, oldest first.
    property var levels: []
    property color color: Theme.orange

    spacing: 2.5
    height: 16

    Repeater {
        model: wave.levels.length

        delegate: Rectangle {
            required property int index

            objectName: "level" + index
            anchors.verticalCenter: parent.verticalCenter
            width: 2.5
            height: wave.levels[index] * 13 + 3
            radius: width / 2
            color: wave.color

            Behavior on height {
                NumberAnimation {
                    duration: 80
                    easing.type: Easing.Linear
                }
            }
        }
    }
}
