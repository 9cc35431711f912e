import QtQuick
import QtQuick.Controls
import Wordlark

// One row of a picker's list: highlighted in a soft accent fill, the chosen one in semibold.
ItemDelegate {
    id: row

    property bool chosen: false

    leftPadding: 10
    rightPadding: 10
    topPadding: 5
    bottomPadding: 5
    font.pixelSize: Theme.bodySize
    font.weight: chosen ? Font.DemiBold : Font.Normal

    contentItem: Text {
        text: row.text
        textFormat: Text.PlainText
        font: row.font
        color: Theme.label
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 5
        color: row.highlighted || row.down ? Theme.faded(Theme.accent, Theme.dark ? 0.3 : 0.12) : "transparent"
    }
}
