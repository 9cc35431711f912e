import QtQuick
import Wordlark

// The end of a permission row: a quiet status while the permission is in place, else a prominent button
// that sets it right (`fix`).
Item {
    id: status

    required property string text
    required property bool needsFix

    signal fix

    implicitWidth: needsFix ? button.implicitWidth : label.implicitWidth
    implicitHeight: needsFix ? button.implicitHeight : label.implicitHeight

    Text {
        id: label

        objectName: status.objectName + ":status"
        anchors.verticalCenter: parent.verticalCenter
        visible: !status.needsFix
        text: status.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySize
        color: Theme.secondaryLabel
    }
    ProminentButton {
        id: button

        objectName: status.objectName + ":button"
        anchors.verticalCenter: parent.verticalCenter
        visible: status.needsFix
        text: status.text
        onClicked: status.fix()
    }
}
