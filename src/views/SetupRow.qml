import QtQuick
import QtQuick.Layouts
import Wordlark

// One row of a settings card: a status mark (or its empty place), the title over its detail, and the row's
// own controls at the end. Children of the row are those controls.
Item {
    id: row

    // Whether the row shows a mark at all, and then whether it is done (a green check) or not (a circle).
    property bool marked: false
    property bool done: false
    required property string title
    property string detail
    // The detail tells of something that went wrong.
    property bool detailWarns: false
    default property alias trailing: trailingRow.data

    implicitHeight: line.implicitHeight + 26

    RowLayout {
        id: line

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        Item {
            Layout.preferredWidth: 22
            Layout.preferredHeight: mark.implicitHeight

            Symbol {
                id: mark

                objectName: row.objectName + ":mark"
                anchors.centerIn: parent
                visible: row.marked
                name: row.done ? "checkmark.circle.fill" : "circle"
                size: Theme.title3Size
                color: row.done ? Theme.systemGreen : Theme.faded(Theme.secondaryLabel, 0.5)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: row.objectName + ":title"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                color: Theme.label
            }
            Text {
                objectName: row.objectName + ":detail"
                Layout.fillWidth: true
                visible: row.detail !== ""
                text: row.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.captionSize
                color: row.detailWarns ? Theme.systemOrange : Theme.secondaryLabel
            }
        }
        RowLayout {
            id: trailingRow

            spacing: 8
        }
    }
}
