import QtQuick
import Wordlark
import Wordlark.Models

// How loud the microphone is: a green capsule over a faint track, as wide as the level is of the whole.
Item {
    id: bar

    property real level
    // The level as words for accessibility, such as "42퍼센트".
    property string valueText

    implicitHeight: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Texts.levelName
    Accessible.description: valueText

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.faded(Theme.secondaryLabel, 0.2)
    }
    Rectangle {
        objectName: "levelFill"
        width: parent.width * Math.max(0, Math.min(1, bar.level))
        height: parent.height
        radius: height / 2
        color: Theme.systemGreen
    }
}
