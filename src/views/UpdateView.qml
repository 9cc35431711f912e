import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The answer to "새 버전 확인…": where the check stands, the running version, and for a newer version the
// button that opens its download address in the browser.
Item {
    id: view

    required property UpdateModel model

    implicitWidth: 420
    implicitHeight: content.implicitHeight + 40

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 20
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            BusyIndicator {
                objectName: "checkingIndicator"
                visible: view.model.checking
                running: view.model.checking
                padding: 0
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
            }
            Text {
                objectName: "updateMessage"
                Layout.fillWidth: true
                text: view.model.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.title3Size
                font.bold: true
                color: Theme.label
            }
        }
        TextEdit {
            objectName: "updateDetail"
            Layout.fillWidth: true
            visible: text !== ""
            text: view.model.detail
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
            font.pixelSize: Theme.bodySize
            color: Theme.secondaryLabel
            selectionColor: Theme.link
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            PushButton {
                objectName: "closeButton"
                text: view.model.closeTitle
                onClicked: view.model.dismiss()
            }
            OnboardingButton {
                objectName: "openDownloadButton"
                visible: view.model.offersDownload
                text: view.model.openDownloadTitle
                onClicked: view.model.openDownload()
            }
        }
    }
}
