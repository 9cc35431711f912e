import QtQuick
import Wordlark
import Wordlark.Models

// How much of a download has arrived: a capsule over a faint track, as wide as the fraction is of the whole.
Item {
    id: bar

    property real fraction
    property color fill: Theme.link
    property color track: Theme.faded(Theme.secondaryLabel, 0.2)
    // What has arrived, in words, for accessibility.
    property string valueText

    implicitHeight: 6
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Texts.downloadName
    Accessible.description: valueText

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: bar.track
    }
    Rectangle {
        objectName: "downloadFill"
        width: parent.width * Math.max(0, Math.min(1, bar.fraction))
        height: parent.height
        radius: height / 2
        color: bar.fill
    }
}
