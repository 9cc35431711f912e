import QtQuick
import QtQuick.Controls
import Wordlark

// A window's background in the paper colour, with the palette every control inside draws with, so that the
// controls turn light or dark together with the theme.
Control {
    palette.window: Theme.paper
    palette.windowText: Theme.label
    palette.base: Theme.controlBackground
    palette.alternateBase: Theme.paper
    palette.text: Theme.label
    palette.button: Theme.controlBackground
    palette.buttonText: Theme.label
    palette.placeholderText: Theme.tertiaryLabel
    palette.highlight: Theme.link
    palette.highlightedText: "white"
    palette.link: Theme.link

    background: Rectangle {
        color: Theme.paper
    }
}
