pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The history section: the dictations of the last seven days, newest first, with a search field, a copy and
// a delete button on every card and a button that deletes them all.
Item {
    id: view

    required property HistoryModel model

    // Each time the section appears, expired entries go and the cards read the time afresh.
    onVisibleChanged: {
        if (visible)
            view.model.prune();
    }
    Component.onCompleted: {
        if (visible)
            view.model.prune();
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 24
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            PageHeader {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: Texts.historySection
                subtitle: Texts.historySubtitle
            }
            PushButton {
                objectName: "deleteAll"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 4
                visible: !view.model.isEmpty
                text: Texts.clearAll
                onClicked: (confirmation.createObject(view) as ConfirmDialog).open()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: searchRow.implicitHeight + 8
            radius: 8
            color: Theme.controlBackground
            border.width: 1
            border.color: search.activeFocus ? Theme.faded(Theme.link, 0.6) : Theme.separator

            RowLayout {
                id: searchRow

                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                spacing: 6

                Symbol {
                    name: "magnifyingglass"
                    size: Theme.bodySize + 3
                    color: Theme.secondaryLabel
                }
                InputField {
                    id: search

                    objectName: "search"
                    Layout.fillWidth: true
                    placeholderText: Texts.search
                    text: view.model.query
                    onTextEdited: view.model.query = text
                    font.pixelSize: Theme.bodySize
                    leftPadding: 0
                    rightPadding: 0
                    background: null
                }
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

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "placeholder"
                anchors.centerIn: parent
                width: Math.min(parent.width, 360)
                visible: view.model.showsPlaceholder
                spacing: 8

                Symbol {
                    objectName: "placeholderSymbol"
                    Layout.alignment: Qt.AlignHCenter
                    name: view.model.placeholderSymbol
                    size: 44
                    color: Theme.tertiaryLabel
                }
                Text {
                    objectName: "placeholderTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: view.model.placeholderTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.title2Size
                    font.bold: true
                    color: Theme.label
                }
                Text {
                    objectName: "placeholderDescription"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: view.model.placeholderDescription
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondaryLabel
                }
            }

            ListView {
                id: list

                objectName: "results"
                anchors.fill: parent
                visible: !view.model.showsPlaceholder
                clip: true
                spacing: 10
                topMargin: 2
                bottomMargin: 24
                boundsBehavior: Flickable.StopAtBounds
                model: view.model.results
                ScrollBar.vertical: ScrollBar {}

                delegate: HistoryCard {
                    id: card

                    width: list.width
                    onCopy: text => view.model.copy(text)
                    onRemove: view.model.deleteEntry(card.entryId)
                }
            }
        }
    }

    Component {
        id: confirmation

        ConfirmDialog {
            id: dialog

            question: Texts.clearAllQuestion
            message: Texts.removedForGood
            actionText: Texts.clearAll
            onConfirmed: view.model.deleteAll()
            onClosed: dialog.destroy()
        }
    }
}
