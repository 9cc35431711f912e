pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The speech model, chosen from the catalogue; each item says its size and whether it is installed.
Picker {
    id: picker

    required property SpeechModelModel speech

    model: speech.choices
    textRole: "name"
    implicitContentWidthPolicy: ComboBox.WidestText
    currentIndex: speech.chosenIndex
    onActivated: row => speech.chosenIndex = row
    Accessible.name: Texts.speechModelTitle
    // Wider than the box for the chosen name in bold, and reaching left, where the row has room.
    popup.width: width + 24
    popup.x: width - popup.width

    delegate: PickerRow {
        id: choice

        required property int index
        required property string name
        required property string detail

        objectName: "speechModelChoice:" + index
        width: ListView.view.width
        highlighted: picker.highlightedIndex === index
        Accessible.name: name + ", " + detail

        contentItem: ColumnLayout {
            spacing: 1

            Text {
                Layout.fillWidth: true
                text: choice.name
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                font.weight: picker.currentIndex === choice.index ? Font.DemiBold : Font.Normal
                color: Theme.label
            }
            Text {
                objectName: "speechModelChoiceDetail:" + choice.index
                Layout.fillWidth: true
                text: choice.detail
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryLabel
            }
        }
    }
}
