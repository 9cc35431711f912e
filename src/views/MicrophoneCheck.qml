import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The microphone to record from, and a short listen that shows whether it hears: the picker, the listen
// button with the level, and a line saying what is going on.
ColumnLayout {
    id: check

    required property SetupModel setup

    spacing: 8

    Picker {
        objectName: "microphonePicker"
        Layout.fillWidth: true
        model: check.setup.microphoneEntries
        textRole: "label"
        valueRole: "inputId"
        currentIndex: check.setup.selectedMicrophoneEntry
        onActivated: row => check.setup.chooseMicrophoneEntry(row)
        Accessible.name: Texts.microphoneChoice
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        PushButton {
            objectName: "listenButton"
            text: check.setup.listenButtonTitle
            onClicked: check.setup.toggleListening()
        }
        LevelBar {
            objectName: "levelBar"
            Layout.fillWidth: true
            level: check.setup.level
            value: check.setup.levelPercent
            valueText: check.setup.levelValue
        }
    }
    Text {
        objectName: "listenCaption"
        Layout.fillWidth: true
        text: check.setup.listenCaption
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionSize
        color: Theme.secondaryLabel
    }
}
