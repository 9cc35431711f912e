import QtQuick
import QtQuick.Controls
import Wordlark

// The onboarding's primary button: a capsule in the accent colour; large in the footer, small in cards. A
// disabled button keeps its layout and fades to 35 %. On the navy try-it card it takes other colours.
Button {
    id: button

    property bool large: false
    property color fill: Theme.accent
    property color labelColor: Theme.accentLabel

    leftPadding: large ? 18 : 12
    rightPadding: large ? 18 : 12
    topPadding: large ? 6 : 4
    bottomPadding: large ? 6 : 4
    opacity: enabled ? 1 : 0.35

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySize
        font.weight: Font.DemiBold
        color: button.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(button.fill.r, button.fill.g, button.fill.b, button.down ? 0.8 : 1)

        FocusRing {
            targetRadius: button.height / 2
            visible: button.visualFocus
        }
    }
}
