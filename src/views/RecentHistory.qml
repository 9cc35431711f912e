pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The home screen's newest dictations: up to three history cards, a link to the whole history when it holds
// more, or a hint when nothing has been said yet.
Item {
    id: recent

    required property HistoryModel history

    signal openHistory

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: recent.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "recentTitle"
                text: Texts.recentTitle
                textFormat: Text.PlainText
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
                color: Theme.label
            }
            Item {
                Layout.fillWidth: true
            }
            LinkButton {
                objectName: "showAll"
                visible: recent.history.showsAllLink
                text: Texts.showAll
                onClicked: recent.openHistory()
            }
        }

        Repeater {
            model: recent.history.recent

            delegate: HistoryCard {
                id: card

                Layout.fillWidth: true
                onCopy: text => recent.history.copy(text)
                onRemove: recent.history.deleteEntry(card.entryId)
            }
        }

        Card {
            objectName: "recentEmpty"
            Layout.fillWidth: true
            visible: recent.history.isEmpty
            padding: 16
            contentItem: Text {
                text: Texts.noRecent
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySize
                color: Theme.secondaryLabel
            }
        }
    }
}
