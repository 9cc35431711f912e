import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark

// The card of a finished dictation: its text (at most nine lines), how it was delivered with the note, and
// the close button. A notice shows only its message and the close button.
Item {
    id: card

    property string text
    // A delivered text has the footer group; a notice has none.
    property bool delivered
    property bool checkMark
    property string caption
    property string noteLine
    property string closeLabel
    property real topInset

    signal close

    implicitWidth: 420
    implicitHeight: column.y + column.implicitHeight + 16

    ColumnLayout {
        id: column

        x: 22
        y: card.topInset + 10
        width: card.width - 44
        spacing: 12

        Text {
            id: resultText

            objectName: "resultText"
            Layout.fillWidth: true
            text: card.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 9
            elide: Text.ElideRight
            font.pixelSize: 14
            lineHeightMode: Text.FixedHeight
            lineHeight: metrics.height + 4
            color: "white"

            FontMetrics {
                id: metrics

                font: resultText.font
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            Symbol {
                objectName: "checkMark"
                visible: card.delivered && card.checkMark
                name: "checkmark.circle.fill"
                size: 12
                color: Theme.systemGreen
            }
            Text {
                objectName: "caption"
                visible: card.delivered
                text: card.caption
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.85)
            }
            Text {
                objectName: "note"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                visible: card.delivered && card.noteLine !== ""
                text: card.noteLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.55)
            }
            Item {
                Layout.fillWidth: true
            }
            AbstractButton {
                objectName: "closeButton"
                implicitWidth: 20
                implicitHeight: 20
                Accessible.name: card.closeLabel
                onClicked: card.close()

                background: Rectangle {
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.14)
                }
                contentItem: Symbol {
                    name: "xmark"
                    size: 9
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
        }
    }
}
