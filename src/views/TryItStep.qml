import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The last step: a navy card that follows the dictation live, and under it what the tried dictation gave,
// its text or its problem. It starts nothing itself: fn does, as everywhere. Until the speech model is
// installed the card shows its download instead, or a button that downloads it.
ColumnLayout {
    id: step

    required property OnboardingScreen screen

    spacing: 12

    Rectangle {
        objectName: "tryPrompt"
        Layout.fillWidth: true
        implicitHeight: prompt.implicitHeight + 36
        radius: 16
        color: Theme.navy

        RowLayout {
            id: prompt

            anchors.fill: parent
            anchors.margins: 18
            spacing: 16

            KeyCap {
                label: step.screen.keyCapLabel
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                TabularText {
                    objectName: "tryTitle"
                    Layout.fillWidth: true
                    text: step.screen.tryTitle
                    font.pixelSize: 17
                    font.bold: true
                    color: "white"
                }
                Text {
                    objectName: "tryHint"
                    Layout.fillWidth: true
                    text: step.screen.tryHint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.calloutSize
                    color: Qt.rgba(1, 1, 1, 0.65)
                }
                DownloadBar {
                    objectName: "tryProgress"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    visible: step.screen.tryShowsProgress
                    fraction: step.screen.tryProgress
                    fill: Theme.orange
                    track: Qt.rgba(1, 1, 1, 0.2)
                    valueText: step.screen.tryTitle
                }
            }
            OnboardingButton {
                objectName: "tryDownload"
                visible: step.screen.tryActionTitle !== ""
                text: step.screen.tryActionTitle
                fill: Theme.orange
                labelColor: Theme.navy
                onClicked: step.screen.downloadSpeechModel()
            }
        }
    }

    Card {
        objectName: "tryText"
        Layout.fillWidth: true
        visible: step.screen.hasText
        padding: 16

        contentItem: ColumnLayout {
            spacing: 8

            Text {
                objectName: "tryTextLabel"
                Layout.fillWidth: true
                text: step.screen.textLabel
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.weight: Font.DemiBold
                color: Theme.secondaryLabel
            }
            TextEdit {
                objectName: "tryTextBody"
                Layout.fillWidth: true
                text: step.screen.text
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                readOnly: true
                selectByMouse: true
                font.pixelSize: Theme.bodySize
                color: Theme.label
                selectionColor: Theme.link
                selectedTextColor: "white"
            }
            Text {
                Layout.fillWidth: true
                text: step.screen.resultNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryLabel
            }
        }
    }

    Callout {
        objectName: "tryProblem"
        Layout.fillWidth: true
        visible: step.screen.hasProblem
        text: step.screen.problem
    }
}
