import QtQuick
import QtQuick.Controls
import Wordlark

// A button drawn as a link: its text in the link colour, underlined under the pointer.
AbstractButton {
    id: button

    property int fontSize: Theme.bodySize

    padding: 0
    background: null
    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font.pixelSize: button.fontSize
        font.underline: button.hovered
        color: Theme.link
        opacity: button.down ? 0.6 : 1
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
