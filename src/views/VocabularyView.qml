pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The vocabulary section: the add row, why an entry was refused, the count with the restore button, and
// one row per entry with its remove button.
ScrollView {
    id: view

    required property VocabularyModel model

    contentWidth: availableWidth

    ColumnLayout {
        x: 24
        width: view.availableWidth - 48
        spacing: 12

        Item {
            implicitHeight: 12
        }

        PageHeader {
            Layout.fillWidth: true
            title: Texts.vocabularySection
            subtitle: Texts.vocabularySubtitle
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            InputField {
                objectName: "termField"
                Layout.preferredWidth: 150
                placeholderText: Texts.termPlaceholder
                text: view.model.termDraft
                onTextEdited: view.model.termDraft = text
                onAccepted: view.model.add()
            }
            InputField {
                objectName: "heardAsField"
                Layout.fillWidth: true
                placeholderText: Texts.heardAsPlaceholder
                text: view.model.heardAsDraft
                onTextEdited: view.model.heardAsDraft = text
                onAccepted: view.model.add()
            }
            PushButton {
                objectName: "addButton"
                text: Texts.addTerm
                onClicked: view.model.add()
            }
        }

        Text {
            objectName: "trouble"
            Layout.fillWidth: true
            visible: view.model.troubleMessage !== ""
            text: view.model.troubleMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.calloutSize
            color: Theme.systemRed
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                objectName: "countLine"
                text: view.model.countLine
                textFormat: Text.PlainText
                font.pixelSize: Theme.calloutSize
                color: Theme.secondaryLabel
            }
            LinkButton {
                objectName: "restoreButton"
                text: Texts.restoreDefaults
                fontSize: Theme.calloutSize
                onClicked: view.model.restoreDefaults()
            }
            Item {
                Layout.fillWidth: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.bottomMargin: 24
            implicitHeight: rows.implicitHeight
            radius: 10
            color: Theme.controlBackground
            // The Repeater's count: the QML tools cannot see the list's own through its template base.
            visible: entries.count > 0

            Column {
                id: rows

                width: parent.width

                Repeater {
                    id: entries

                    model: view.model.rows

                    delegate: Item {
                        id: row

                        required property int index
                        required property string term
                        required property string heardAs

                        objectName: "entry:" + term
                        width: rows.width
                        implicitHeight: line.implicitHeight + 16

                        Rectangle {
                            visible: row.index > 0
                            x: 14
                            width: parent.width - 14
                            height: 1
                            color: Theme.separator
                        }
                        RowLayout {
                            id: line

                            anchors.fill: parent
                            anchors.leftMargin: 14
                            anchors.rightMargin: 14
                            spacing: 8

                            Text {
                                Layout.preferredWidth: 150
                                text: row.term
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: Theme.bodySize
                                font.weight: Font.Medium
                                color: Theme.label
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.heardAs
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.bodySize
                                color: Theme.secondaryLabel
                            }
                            IconButton {
                                objectName: "remove:" + row.term
                                symbol: "minus.circle"
                                text: Texts.remove
                                color: Theme.tertiaryLabel
                                onClicked: view.model.remove(row.term)
                            }
                        }
                    }
                }
            }
        }
    }
}
