import QtQuick
import Wordlark

// A symbol of the screens, drawn from the built-in symbol font; decoration only.
Text {
    required property string name
    property real size: Theme.bodySize

    text: SymbolFont.glyph(name)
    textFormat: Text.PlainText
    font.family: SymbolFont.family
    font.pixelSize: size
    color: Theme.label
    Accessible.ignored: true
}
