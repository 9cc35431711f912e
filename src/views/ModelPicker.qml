pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Wordlark
import Wordlark.Models

// The polishing model, chosen from a list headed by provider.
Picker {
    id: picker

    required property SetupScreen screen

    model: screen.modelChoices
    textRole: "name"
    implicitContentWidthPolicy: ComboBox.WidestText
    currentIndex: screen.modelIndex
    onActivated: row => screen.modelIndex = row
    Accessible.name: Texts.summaryModelTitle

    // Each row draws its own heading: Qt 6.4's list sections show a stale heading when they reuse one.
    popup.contentItem: ListView {
        clip: true
        implicitHeight: contentHeight
        model: picker.popup.visible ? picker.screen.modelChoices : null
        currentIndex: picker.highlightedIndex
        delegate: ModelChoiceRow {
            width: ListView.view.width
            highlightedRow: picker.highlightedIndex
            currentRow: picker.currentIndex
            onChosen: row => {
                picker.screen.modelIndex = row;
                picker.popup.close();
            }
        }
    }
}
