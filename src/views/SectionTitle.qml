import QtQuick
import Wordlark

// The heading above a card of settings.
Text {
    required property string title

    text: title
    textFormat: Text.PlainText
    font.pixelSize: Theme.headlineSize
    font.weight: Font.DemiBold
    color: Theme.label
    Accessible.role: Accessible.Heading
}
