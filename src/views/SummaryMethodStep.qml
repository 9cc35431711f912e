pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The polishing-method step: four cards to pick from; under the picked one the API key rows or the model to
// polish with.
ColumnLayout {
    id: step

    required property OnboardingScreen screen
    required property SetupModel setup

    spacing: 8

    Repeater {
        model: step.screen.methodCards

        delegate: Rectangle {
            id: card

            required property int index
            required property string method
            required property string title
            required property string detail
            required property var tags
            required property bool available
            required property bool selected
            required property bool showsKeys
            required property bool showsModels

            objectName: "method:" + method
            Layout.fillWidth: true
            implicitHeight: content.implicitHeight + 22
            radius: 11
            color: Theme.controlBackground
            border.width: selected ? 2 : 1
            border.color: selected ? Theme.accent : Theme.faded(Theme.secondaryLabel, 0.2)

            ColumnLayout {
                id: content

                x: 14
                y: 11
                width: parent.width - 28
                spacing: 10

                AbstractButton {
                    objectName: "pick:" + card.method
                    Layout.fillWidth: true
                    enabled: card.available
                    opacity: enabled ? 1 : 0.6
                    padding: 0
                    background: null
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: card.title
                    Accessible.checkable: true
                    Accessible.checked: card.selected
                    onClicked: step.screen.chooseMethod(card.index)
                    contentItem: header

                    RowLayout {
                        id: header

                        spacing: 10

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 1
                            implicitWidth: 16
                            implicitHeight: 16
                            radius: 8
                            color: "transparent"
                            border.width: card.selected ? 5 : 1.5
                            border.color: card.selected ? Theme.accent : Theme.faded(Theme.secondaryLabel, 0.6)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 3

                            RowLayout {
                                spacing: 6

                                Text {
                                    text: card.title
                                    textFormat: Text.PlainText
                                    font.pixelSize: Theme.bodySize
                                    font.weight: Font.DemiBold
                                    color: Theme.label
                                }
                                Repeater {
                                    model: card.tags

                                    delegate: Rectangle {
                                        id: tag

                                        required property var modelData

                                        objectName: "tag:" + card.method + ":" + modelData.tone
                                        implicitWidth: tagText.implicitWidth + 10
                                        implicitHeight: tagText.implicitHeight + 2
                                        radius: 4
                                        color: modelData.tone === "found" ? Theme.greenFill : modelData.tone === "experiment" ? Theme.amberFill : Theme.faded(Theme.secondaryLabel, 0.15)

                                        Text {
                                            id: tagText

                                            anchors.centerIn: parent
                                            text: tag.modelData.text
                                            textFormat: Text.PlainText
                                            font.pixelSize: Theme.captionSize
                                            font.weight: Font.Medium
                                            color: tag.modelData.tone === "found" ? Theme.greenText : tag.modelData.tone === "experiment" ? Theme.amberText : Theme.secondaryLabel
                                        }
                                    }
                                }
                            }
                            Text {
                                objectName: "detail:" + card.method
                                Layout.fillWidth: true
                                text: card.detail
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.captionSize
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                }

                // Only the picked card has these sections, so their items exist once.
                Repeater {
                    model: card.showsKeys ? 1 : 0

                    delegate: ColumnLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 26
                        spacing: 8

                        Repeater {
                            model: step.screen.keyRows

                            delegate: ColumnLayout {
                                id: keyRow

                                required property int provider
                                required property string label
                                required property string placeholder
                                required property bool saved
                                required property bool failed
                                required property string draft
                                required property bool canSave

                                Layout.fillWidth: true
                                spacing: 4

                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 8

                                    Text {
                                        Layout.preferredWidth: 74
                                        text: keyRow.label
                                        textFormat: Text.PlainText
                                        font.pixelSize: Theme.bodySize
                                        color: Theme.label
                                    }
                                    RowLayout {
                                        objectName: "keySaved:" + keyRow.provider
                                        Layout.fillWidth: true
                                        visible: keyRow.saved
                                        spacing: 4

                                        Symbol {
                                            name: "checkmark.circle.fill"
                                            color: Theme.systemGreen
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: Texts.keySaved
                                            textFormat: Text.PlainText
                                            font.pixelSize: Theme.bodySize
                                            color: Theme.systemGreen
                                        }
                                    }
                                    InputField {
                                        objectName: "keyField:" + keyRow.provider
                                        Layout.fillWidth: true
                                        visible: !keyRow.saved
                                        echoMode: TextInput.Password
                                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                        placeholderText: keyRow.placeholder
                                        text: keyRow.draft
                                        Accessible.name: keyRow.label
                                        onTextEdited: step.setup.setKeyDraftOf(keyRow.provider, text)
                                        onAccepted: step.setup.saveKeyOf(keyRow.provider)
                                    }
                                    PushButton {
                                        objectName: "keySave:" + keyRow.provider
                                        visible: !keyRow.saved
                                        enabled: keyRow.canSave
                                        text: Texts.saveKey
                                        onClicked: step.setup.saveKeyOf(keyRow.provider)
                                    }
                                }
                                Text {
                                    objectName: "keyFailed:" + keyRow.provider
                                    Layout.fillWidth: true
                                    visible: keyRow.failed
                                    text: Texts.keySaveFailed
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.systemRed
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: Texts.keyStorage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.captionSize
                            color: Theme.secondaryLabel
                        }
                    }
                }

                Repeater {
                    model: card.showsModels ? 1 : 0

                    delegate: ColumnLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 26
                        spacing: 8

                        RowLayout {
                            objectName: "modelRow"
                            Layout.fillWidth: true
                            visible: step.screen.modelChoices.length > 0
                            spacing: 8

                            Text {
                                Layout.preferredWidth: 74
                                text: Texts.summaryModelTitle
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.bodySize
                                color: Theme.label
                            }
                            Picker {
                                objectName: "modelPicker"
                                Layout.preferredWidth: 200
                                model: step.screen.modelChoices
                                currentIndex: step.screen.modelIndex
                                Accessible.name: Texts.summaryModelTitle
                                onActivated: index => step.screen.chooseModel(index)
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                        }
                        Text {
                            objectName: "modelNote"
                            Layout.fillWidth: true
                            visible: step.screen.modelNote !== ""
                            text: step.screen.modelNote
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.captionSize
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
        }
    }
}
