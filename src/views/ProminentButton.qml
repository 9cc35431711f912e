import QtQuick
import QtQuick.Controls
import Wordlark

// The button of the main action where it stands (such as setting right what a row is missing): filled
// with the link colour, its title in white; faded while disabled.
Button {
    id: button

    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    opacity: enabled ? 1 : 0.4

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySize
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: 24
        radius: 6
        color: Theme.faded(Theme.link, button.down ? 0.75 : 1)

        FocusRing {
            targetRadius: 6
            visible: button.visualFocus
        }
    }
}
