import QtQuick
import Wordlark

// The ring around a control that has the keyboard's focus: drawn just outside `target`'s shape in the
// accent colour, so that it shows on cards and on the paper alike.
Rectangle {
    required property Item target
    property real targetRadius: 6

    anchors.fill: target
    anchors.margins: -3
    radius: targetRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.faded(Theme.accent, 0.6)
    visible: false
}
