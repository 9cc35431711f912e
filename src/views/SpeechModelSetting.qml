import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The chosen speech model's file: whether it is installed, its download with a bar while it runs, the
// button that downloads, stops or removes it (removing asks first, through `removeAsked`), and why the last
// download failed.
ColumnLayout {
    id: setting

    required property SpeechModelModel speech

    signal removeAsked

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            Text {
                objectName: "speechModelStatus"
                Layout.fillWidth: true
                text: setting.speech.statusLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryLabel
            }
            DownloadBar {
                objectName: "speechModelProgress"
                Layout.fillWidth: true
                visible: setting.speech.downloading
                fraction: setting.speech.progress
                valueText: setting.speech.progressText
            }
        }
        ProminentButton {
            objectName: "downloadSpeechModel"
            visible: !setting.speech.installed && !setting.speech.downloading
            text: setting.speech.downloadTitle
            onClicked: setting.speech.download()
        }
        PushButton {
            objectName: "cancelSpeechModel"
            visible: setting.speech.downloading
            text: setting.speech.cancelTitle
            onClicked: setting.speech.cancel()
        }
        PushButton {
            objectName: "removeSpeechModel"
            visible: setting.speech.installed
            text: setting.speech.removeTitle
            onClicked: setting.removeAsked()
        }
    }
    RowLayout {
        objectName: "speechModelFailure"
        Layout.fillWidth: true
        visible: setting.speech.failure !== ""
        spacing: 6

        Symbol {
            name: "exclamationmark.triangle.fill"
            color: Theme.systemOrange
            size: Theme.captionSize + 1
        }
        Text {
            objectName: "speechModelFailureText"
            Layout.fillWidth: true
            text: setting.speech.failure
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.label
        }
    }
}
