pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Wordlark

// A drop-down choice drawn from the theme like the buttons: the chosen item and a chevron on a soft fill,
// a list on the control background in a rounded box, and a focus ring for the keyboard.
ComboBox {
    id: picker

    leftPadding: 10
    rightPadding: 10 + 18
    topPadding: 4
    bottomPadding: 4
    font.pixelSize: Theme.bodySize
    opacity: enabled ? 1 : 0.4

    // A read-only text input rather than a Text: the widest-text width policy measures text inputs only,
    // and would leave the picker narrower than its text. Clicks go to the picker.
    contentItem: TextInput {
        text: picker.displayText
        font: picker.font
        color: Theme.label
        readOnly: true
        enabled: false
        clip: true
        verticalAlignment: Text.AlignVCenter
    }
    indicator: Symbol {
        x: picker.width - width - 8
        y: (picker.height - height) / 2
        name: "chevron.down"
        size: Theme.bodySize + 2
        color: Theme.secondaryLabel
    }
    background: Rectangle {
        implicitHeight: 24
        radius: 6
        color: Theme.faded(Theme.label, picker.pressed ? 0.16 : picker.hovered ? 0.11 : 0.07)

        FocusRing {
            targetRadius: 6
            visible: picker.visualFocus
        }
    }
    delegate: PickerRow {
        required property int index
        required property var model

        width: ListView.view.width
        text: picker.textRole ? model[picker.textRole] : model.modelData
        highlighted: picker.highlightedIndex === index
        chosen: picker.currentIndex === index
    }
    popup: Popup {
        y: picker.height + 2
        width: picker.width
        padding: 4
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: picker.popup.visible ? picker.delegateModel : null
            currentIndex: picker.highlightedIndex
        }
        background: Rectangle {
            radius: 8
            color: Theme.controlBackground
            border.width: 1
            border.color: Theme.separator
        }
    }
}
