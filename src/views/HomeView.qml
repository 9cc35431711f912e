import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The home section: the hero card with the fn key, what happens when it is pressed, the wave and the
// polishing model; below it the callout when something needs the user and the recent dictations.
Item {
    id: view

    required property MainModel main
    required property RecordingModel recording
    required property HistoryModel history
    required property SetupModel setup
    required property SpeechModelModel speech
    property DictationKeyModel dictationKey: null

    // Expired dictations go whenever the screen appears.
    Component.onCompleted: view.history.prune()
    onVisibleChanged: {
        if (visible) {
            view.history.prune();
        }
    }

    HomeScreen {
        id: screen

        main: view.main
        recording: view.recording
        setup: view.setup
        speech: view.speech
        dictationKey: view.dictationKey
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        Rectangle {
            objectName: "hero"
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            implicitHeight: hero.implicitHeight + 18 + 12
            radius: 18
            color: Theme.navy

            ColumnLayout {
                id: hero

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 18
                spacing: 12

                RowLayout {
                    spacing: 16

                    KeyCap {
                        label: screen.keyCapLabel
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3

                        Text {
                            objectName: "heroTitle"
                            Layout.fillWidth: true
                            text: screen.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 19
                            font.bold: true
                            color: "white"
                        }
                        Text {
                            objectName: "heroSubtitle"
                            Layout.fillWidth: true
                            text: screen.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.bodySize
                            color: "white"
                        }
                    }
                    HeroWave {
                        objectName: "heroWave"
                        levels: screen.waveLevels
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: Theme.faded("white", 0.12)
                }
                ModelLine {
                    Layout.fillWidth: true
                    screen: screen
                }
            }
        }

        ScrollView {
            id: scroll

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            contentHeight: list.implicitHeight + 4 + 24
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            ColumnLayout {
                id: list

                x: 24
                y: 4
                width: scroll.availableWidth - 48
                spacing: 14

                Callout {
                    objectName: "callout"
                    Layout.fillWidth: true
                    visible: screen.hasCallout
                    text: screen.calloutText
                    actionTitle: screen.calloutAction
                    onPerform: screen.performCallout()
                }
                RecentHistory {
                    objectName: "recentHistory"
                    Layout.fillWidth: true
                    history: view.history
                    onOpenHistory: view.main.openHistory()
                }
            }
        }
    }
}
