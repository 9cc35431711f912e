pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// One dictation of the history: when and how long, the copy and delete buttons, the text (selectable) and,
// for a polished or corrected dictation, the words as they were said. It only shows and asks: `copy` and
// `remove` (after the confirmation) are for the screen to carry out.
Card {
    id: card

    required property string entryId
    required property string mainText
    required property string transcript
    required property string heardLine
    required property bool hasDisclosure
    required property string metaLine
    required property string copyLabel
    required property string transcriptCopyLabel

    // Whether the words as they were said are shown.
    property bool expanded: false

    signal copy(string text)
    signal remove

    objectName: "card:" + mainText
    padding: 14
    contentItem: content

    ColumnLayout {
        id: content

        spacing: 9

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "meta:" + card.mainText
                Layout.fillWidth: true
                text: card.metaLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryLabel
            }
            SmallButton {
                objectName: "copy:" + card.mainText
                text: card.copyLabel
                onClicked: card.copy(card.mainText)
            }
            IconButton {
                objectName: "delete:" + card.mainText
                symbol: "trash"
                text: Texts.remove
                onClicked: (confirmation.createObject(card) as ConfirmDialog).open()
            }
        }

        TextEdit {
            id: body

            objectName: "text:" + card.mainText
            Layout.fillWidth: true
            text: card.mainText
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
            font.pointSize: Theme.points(13.5)
            color: Theme.label
            selectionColor: Theme.faded(Theme.link, 0.35)
            selectedTextColor: Theme.label

            LineSpacing {
                document: body.textDocument
                spacing: 3
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: card.hasDisclosure
            spacing: 6

            AbstractButton {
                id: disclosure

                objectName: "disclosure:" + card.mainText
                checkable: true
                checked: card.expanded
                onToggled: card.expanded = checked
                padding: 0
                text: Texts.showHeard
                background: null
                Accessible.role: Accessible.ButtonDropDown
                contentItem: RowLayout {
                    spacing: 3

                    Symbol {
                        name: "chevron.right"
                        size: Theme.calloutSize + 2
                        color: Theme.secondaryLabel
                        rotation: disclosure.checked ? 90 : 0

                        Behavior on rotation {
                            NumberAnimation {
                                duration: 120
                            }
                        }
                    }
                    Text {
                        text: disclosure.text
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.calloutSize
                        color: Theme.secondaryLabel
                    }
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }

            ColumnLayout {
                objectName: "said:" + card.mainText
                Layout.fillWidth: true
                Layout.leftMargin: Theme.calloutSize + 5
                visible: card.expanded
                spacing: 6

                Text {
                    objectName: "transcript:" + card.mainText
                    Layout.fillWidth: true
                    text: card.transcript
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondaryLabel
                }
                Text {
                    objectName: "heard:" + card.mainText
                    Layout.fillWidth: true
                    visible: card.heardLine !== ""
                    text: card.heardLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.tertiaryLabel
                }
                SmallButton {
                    objectName: "copyTranscript:" + card.mainText
                    text: card.transcriptCopyLabel
                    onClicked: card.copy(card.transcript)
                }
            }
        }
    }

    Component {
        id: confirmation

        // Made only while it asks, so the cards of a long list carry no dialog each.
        ConfirmDialog {
            id: dialog

            question: Texts.removeEntryQuestion
            message: Texts.removedForGood
            actionText: Texts.remove
            onConfirmed: card.remove()
            onClosed: dialog.destroy()
        }
    }
}
