pragma ComponentBehavior: Bound

import QtQuick
import Wordlark

// One capsule per step, the current one long and in the accent colour. Read out as one element by `label`.
Row {
    id: dots

    property int count
    property int current
    property string label

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Repeater {
        model: dots.count

        delegate: Rectangle {
            required property int index

            objectName: "stepDot:" + index
            width: index === dots.current ? 20 : 7
            height: 7
            radius: height / 2
            color: index === dots.current ? Theme.accent : Theme.faded(Theme.secondaryLabel, 0.3)
            Accessible.ignored: true

            Behavior on width {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.OutQuad
                }
            }
            Behavior on color {
                ColorAnimation {
                    duration: 200
                    easing.type: Easing.OutQuad
                }
            }
        }
    }
}
