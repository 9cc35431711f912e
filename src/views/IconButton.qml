import QtQuick
import QtQuick.Controls
import Wordlark

// A plain button showing only a symbol; `text` is not drawn but names the button for accessibility.
AbstractButton {
    id: button

    required property string symbol
    property real size: Theme.bodySize + 2
    property color color: Theme.secondaryLabel

    padding: 2
    background: null
    contentItem: Symbol {
        name: button.symbol
        size: button.size
        color: button.color
        opacity: button.down ? 0.5 : button.hovered ? 0.8 : 1
    }
    Accessible.name: text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
