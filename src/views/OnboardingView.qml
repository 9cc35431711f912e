import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The onboarding window's content: the step dots, the step's icon, title and subtitle, the step's own
// content in a scrolling area, and the footer with "이전" and the continue button.
Surface {
    id: view

    required property OnboardingModel model
    required property RecordingModel recording

    implicitWidth: 560
    implicitHeight: 640

    OnboardingScreen {
        id: screen

        onboarding: view.model
        recording: view.recording
    }

    contentItem: page

    ColumnLayout {
        id: page

        spacing: 0

        StepDots {
            objectName: "stepDots"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 40
            count: screen.stepCount
            current: screen.stepIndex
            label: screen.dotsLabel
        }

        Rectangle {
            objectName: "stepIcon"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 22
            implicitWidth: 52
            implicitHeight: 52
            radius: 14
            color: Theme.navy
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.08)
            Accessible.ignored: true

            Symbol {
                objectName: "stepSymbol"
                anchors.centerIn: parent
                name: screen.symbol
                size: 22
                color: Theme.orange
            }
        }

        Text {
            objectName: "stepTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            text: screen.title
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.bold: true
            color: Theme.label
        }

        Text {
            objectName: "stepSubtitle"
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.leftMargin: 40
            Layout.rightMargin: 40
            text: screen.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.calloutSize
            color: Theme.secondaryLabel
        }

        ScrollView {
            id: scroller

            objectName: "stepContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

            ColumnLayout {
                x: 40
                width: scroller.availableWidth - 80
                spacing: 0

                Item {
                    implicitHeight: 20
                }

                PermissionCard {
                    objectName: "permissionCard"
                    Layout.fillWidth: true
                    visible: screen.hasCard
                    done: screen.cardDone
                    text: screen.cardText
                    status: screen.cardStatus
                    actionTitle: screen.cardActionTitle
                    onAction: screen.performCardAction()

                    Rectangle {
                        objectName: "microphoneDivider"
                        Layout.fillWidth: true
                        visible: screen.showsMicrophoneCheck
                        implicitHeight: 1
                        color: Theme.separator
                    }
                    Text {
                        objectName: "microphoneCaption"
                        Layout.fillWidth: true
                        visible: screen.showsMicrophoneCheck
                        text: Texts.microphoneChoice
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        font.weight: Font.DemiBold
                        color: Theme.secondaryLabel
                    }
                    MicrophoneCheck {
                        objectName: "microphoneCheck"
                        Layout.fillWidth: true
                        visible: screen.showsMicrophoneCheck
                        setup: view.model.setup
                    }
                    Rectangle {
                        objectName: "keyChoiceDivider"
                        Layout.fillWidth: true
                        visible: screen.showsKeyChoice
                        implicitHeight: 1
                        color: Theme.separator
                    }
                    KeyChoice {
                        objectName: "keyChoice"
                        Layout.fillWidth: true
                        visible: screen.showsKeyChoice
                        key: view.model.dictationKey
                    }
                }

                SummaryMethodStep {
                    objectName: "methodStep"
                    Layout.fillWidth: true
                    visible: screen.showsMethods
                    screen: screen
                    setup: view.model.setup
                }

                TryItStep {
                    objectName: "tryItStep"
                    Layout.fillWidth: true
                    visible: screen.showsTryIt
                    screen: screen
                }

                Item {
                    implicitHeight: 12
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 18
            Layout.bottomMargin: 18
            spacing: 8

            PushButton {
                objectName: "backButton"
                visible: view.model.canGoBack
                text: Texts.back
                onClicked: view.model.goBack()
            }
            Item {
                Layout.fillWidth: true
            }
            PushButton {
                objectName: "skipButton"
                visible: view.model.continueSkips
                text: view.model.continueTitle
                onClicked: view.model.goNext()
            }
            OnboardingButton {
                objectName: "continueButton"
                visible: !view.model.continueSkips
                large: true
                enabled: view.model.canContinue
                text: view.model.continueTitle
                onClicked: view.model.goNext()
            }
        }
    }
}
