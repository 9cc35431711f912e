import QtQuick
import QtQuick.Layouts
import Wordlark

// One row of the model picker's list, under its provider's heading when it is the first of that provider.
ColumnLayout {
    id: choice

    required property int index
    required property string name
    required property string group
    required property bool opensGroup
    // The rows the picker highlights and has chosen.
    property int highlightedRow: -1
    property int currentRow: -1

    signal chosen(int row)

    spacing: 0

    Text {
        visible: choice.opensGroup
        leftPadding: 8
        topPadding: 6
        bottomPadding: 2
        text: choice.group
        textFormat: Text.PlainText
        font.pixelSize: Theme.captionSize
        font.weight: Font.DemiBold
        color: Theme.secondaryLabel
    }
    PickerRow {
        objectName: "modelChoice:" + choice.index
        Layout.fillWidth: true
        text: choice.name
        highlighted: choice.highlightedRow === choice.index
        chosen: choice.currentRow === choice.index
        onClicked: choice.chosen(choice.index)
    }
}
