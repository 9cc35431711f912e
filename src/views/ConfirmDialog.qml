import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// A modal question before something that cannot be undone: a title, a message, "취소" and one destructive
// button, which runs `confirmed`.
Dialog {
    id: dialog

    required property string question
    required property string message
    required property string actionText

    signal confirmed

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 40)
    padding: 20

    contentItem: ColumnLayout {
        spacing: 8

        Text {
            objectName: "confirmQuestion"
            Layout.fillWidth: true
            text: dialog.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySize
            font.bold: true
            color: Theme.label
        }
        Text {
            objectName: "confirmMessage"
            Layout.fillWidth: true
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.calloutSize
            color: Theme.secondaryLabel
        }
        RowLayout {
            Layout.topMargin: 10
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            PushButton {
                objectName: "confirmCancel"
                text: Texts.cancel
                onClicked: dialog.reject()
            }
            PushButton {
                objectName: "confirmAction"
                text: dialog.actionText
                destructive: true
                onClicked: {
                    dialog.close();
                    dialog.confirmed();
                }
            }
        }
    }
}
