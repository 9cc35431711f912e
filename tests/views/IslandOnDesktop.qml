import QtQuick
import Wordlark
import Wordlark.Models

// The island's panel over a desktop-coloured backdrop, so that the black island shows in the screenshots.
Rectangle {
    id: desktop

    required property RecordingModel recording
    required property IslandModel model

    color: "#56657f"

    IslandView {
        anchors.fill: parent
        recording: desktop.recording
        model: desktop.model
    }
}
