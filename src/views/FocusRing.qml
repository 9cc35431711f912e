import QtQuick
import Wordlark

// The ring around a control that has the keyboard's focus: a child of the control's background, drawn just
// outside it in the accent colour so that it shows on cards and on the paper alike. `targetRadius` is the
// background's corner radius.
Rectangle {
    property real targetRadius: 6

    anchors.fill: parent
    anchors.margins: -3
    radius: targetRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.faded(Theme.accent, 0.6)
    visible: false
}
