import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The dictation key as a key cap, what choosing it means, and the button that listens for another key (or
// leads to the help when no keyboard can be read).
RowLayout {
    id: choice

    required property DictationKeyModel key

    spacing: 12

    KeyCap {
        objectName: choice.objectName + ":cap"
        label: choice.key.capLabel
    }
    Text {
        objectName: choice.objectName + ":detail"
        Layout.fillWidth: true
        text: choice.key.detail
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: choice.key.warning ? Theme.systemOrange : Theme.secondaryLabel
    }
    SmallButton {
        objectName: choice.objectName + ":button"
        text: choice.key.buttonTitle
        onClicked: choice.key.act()
    }
}
