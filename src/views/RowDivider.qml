import QtQuick
import QtQuick.Layouts
import Wordlark

// The line between two rows of a settings card, inset from the leading edge.
Rectangle {
    Layout.fillWidth: true
    Layout.leftMargin: 16
    implicitHeight: 1
    color: Theme.separator
}
