import QtQuick
import Wordlark

// How loud the microphone is: a green capsule over a faint track, as wide as the level is of the whole.
// Screen readers read it as a progress bar whose value is the whole percent.
AccessibleProgress {
    id: bar

    // From 0 to 1; `value` and `valueText` say it for screen readers as the whole percent, such as 42 and
    // "42퍼센트".
    property real level

    implicitHeight: 8
    name: "소리 크기"
    Accessible.role: Accessible.ProgressBar
    Accessible.name: name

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
