import QtQuick
import QtQuick.Controls
import Wordlark

// The rounded container of cards and rows: content padded and stretched to the full width, on the control
// background with a faint shadow below. Set `contentItem` and `padding`.
Control {
    padding: 14

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -2
            radius: 15
            color: Qt.rgba(0, 0, 0, 0.035)
        }
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 14
            color: Qt.rgba(0, 0, 0, 0.06)
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.controlBackground
        }
    }
}
