import QtQuick
import QtQuick.Layouts
import Wordlark

// The title block of a section: a large title over a subtitle that wraps instead of being cut.
ColumnLayout {
    id: header

    property string title
    property string subtitle

    spacing: 4

    Text {
        objectName: "pageTitle"
        Layout.fillWidth: true
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 24
        font.bold: true
        color: Theme.label
    }
    Text {
        objectName: "pageSubtitle"
        Layout.fillWidth: true
        text: header.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.calloutSize
        color: Theme.secondaryLabel
    }
}
