import QtQuick
import QtQuick.Controls
import Wordlark

// The ordinary button: its title on a soft fill of the label colour, darker while pressed, with a focus
// ring for the keyboard; `destructive` draws the title in red. Faded while disabled.
Button {
    id: button

    property bool destructive: false

    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    font.pixelSize: Theme.bodySize
    opacity: enabled ? 1 : 0.4

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font: button.font
        color: button.destructive ? Theme.systemRed : Theme.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        implicitHeight: 24
        radius: 6
        color: Theme.faded(Theme.label, button.down ? 0.16 : button.hovered ? 0.11 : 0.07)

        FocusRing {
            targetRadius: 6
            visible: button.visualFocus
        }
    }
}
