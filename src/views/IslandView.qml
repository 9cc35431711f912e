import QtQuick
import Wordlark
import Wordlark.Models

// The island at the top centre of its panel: invisible while nothing happens, a bar with the level wave and
// the elapsed time while recording, the sparkles and a spinner while finishing, and the card of a result.
// Every change of stage moves with the same spring.
Item {
    id: view

    required property RecordingModel recording
    required property IslandModel model
    property real notchWidth: 0
    property real notchHeight: 0
    // Made in a new window: the island starts hidden and grows into its stage from the first frames.
    property bool entering: false

    // One turn of the event loop after it is made, so that the first frames show the hidden stage.
    Timer {
        interval: 0
        running: view.entering
        onTriggered: view.entering = false
    }

    IslandScreen {
        id: host

        objectName: "host"
        recording: view.recording
        model: view.model
        notchWidth: view.notchWidth
        notchHeight: view.notchHeight
        appearing: view.entering
    }

    component Spring: NumberAnimation {
        duration: IslandMotion.stageDuration
        easing: IslandMotion.stageEasing
    }

    Item {
        id: island

        objectName: "island"
        anchors.horizontalCenter: parent.horizontalCenter
        width: host.stage === "result" ? host.cardWidth : host.barWidth
        height: host.stage === "result" ? card.implicitHeight : host.barHeight
        opacity: host.opacity
        scale: host.scale
        transformOrigin: Item.Top

        Behavior on width {
            Spring {}
        }
        Behavior on height {
            Spring {}
        }
        Behavior on opacity {
            Spring {}
        }
        Behavior on scale {
            Spring {}
        }

        IslandShape {
            objectName: "shape"
            anchors.fill: parent
            ear: host.ear
            radius: host.radius
            topRadius: host.topRadius

            Behavior on ear {
                Spring {}
            }
            Behavior on radius {
                Spring {}
            }
            Behavior on topRadius {
                Spring {}
            }
        }

        HoverHandler {
            onHoveredChanged: host.setHovering(hovered)
        }

        Row {
            objectName: "recordingBar"
            anchors.horizontalCenter: parent.horizontalCenter
            height: host.barHeight
            opacity: host.stage === "recording" ? 1 : 0
            visible: opacity > 0
            Accessible.role: Accessible.StaticText
            Accessible.name: host.accessibleName

            Behavior on opacity {
                Spring {}
            }

            Item {
                width: host.slotWidth
                height: parent.height

                IslandWave {
                    objectName: "wave"
                    anchors.centerIn: parent
                    levels: host.levels
                }
            }
            Item {
                width: host.gap
                height: parent.height
            }
            Item {
                width: host.slotWidth
                height: parent.height

                TabularText {
                    objectName: "elapsed"
                    anchors.centerIn: parent
                    text: host.elapsed
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: "white"
                    Accessible.ignored: true
                }
            }
        }

        Row {
            objectName: "finishingBar"
            anchors.horizontalCenter: parent.horizontalCenter
            height: host.barHeight
            opacity: host.stage === "finishing" ? 1 : 0
            visible: opacity > 0
            Accessible.role: Accessible.StaticText
            Accessible.name: host.accessibleName

            Behavior on opacity {
                Spring {}
            }

            Item {
                width: host.slotWidth
                height: parent.height

                Symbol {
                    anchors.centerIn: parent
                    name: "sparkles"
                    size: 12
                    font.weight: Font.DemiBold
                    color: Theme.orange
                }
            }
            Item {
                width: host.gap
                height: parent.height
            }
            Item {
                width: host.slotWidth
                height: parent.height

                IslandSpinner {
                    objectName: "spinner"
                    anchors.centerIn: parent
                }
            }
        }

        IslandResult {
            id: card

            objectName: "resultCard"
            width: host.cardWidth
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: host.stage === "result" ? 1 : 0
            visible: opacity > 0
            text: host.cardText
            delivered: host.delivered
            checkMark: host.checkMark
            caption: host.caption
            noteLine: host.noteLine
            closeLabel: host.closeLabel
            topInset: host.topInset
            onClose: host.close()

            Behavior on opacity {
                Spring {}
            }
        }
    }
}
