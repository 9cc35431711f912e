import QtQuick
import Wordlark

// The fn key, or the key that dictates in its place, as a small white key cap that widens for a longer name.
Item {
    id: keyCap

    property string label: "fn"

    implicitWidth: Math.max(46, name.implicitWidth + 24)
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
            id: name

            anchors.centerIn: parent
            text: keyCap.label
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            color: Theme.navy
        }
    }
}
