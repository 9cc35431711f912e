import QtQuick
import Wordlark

// The fn key as a small white key cap.
Item {
    id: keyCap

    property string label: "fn"

    implicitWidth: 46
    implicitHeight: 42

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "white"

        Text {
            anchors.centerIn: parent
            text: keyCap.label
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            color: Theme.navy
        }
    }
}
