pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The settings section: what dictation still needs with the way to fix each, the speech model, the
// polishing keys, model and billing, and the other settings. Leaving it stops the microphone check.
ScrollView {
    id: view

    required property SetupModel model
    required property LoginItemModel loginItem
    required property SpeechModelModel speech
    required property DictationKeyModel dictationKey

    signal showOnboarding

    // The provider whose key removal waits for confirmation (-1 for none), and that confirmation's title.
    property int removingProvider: -1
    property string removingQuestion

    function askToRemoveKey(provider: int, question: string) {
        removingProvider = provider;
        removingQuestion = question;
        removeKeyDialog.open();
    }

    contentWidth: availableWidth
    contentHeight: page.implicitHeight + 48
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    onVisibleChanged: {
        if (!visible && view.model.isListening)
            view.model.stopListening();
    }
    Component.onDestruction: {
        if (view.model.isListening)
            view.model.stopListening();
    }

    SetupScreen {
        id: presenter

        setup: view.model
        loginItem: view.loginItem
    }

    ColumnLayout {
        id: page

        x: 24
        y: 24
        width: Math.min(640, view.availableWidth - 48)
        spacing: 14

        PageHeader {
            Layout.fillWidth: true
            title: "설정"
            subtitle: presenter.subtitle
        }

        SectionTitle {
            title: "말할 준비"
        }
        Card {
            Layout.fillWidth: true
            padding: 0
            contentItem: ColumnLayout {
                spacing: 0

                SetupRow {
                    objectName: "microphoneRow"
                    Layout.fillWidth: true
                    marked: true
                    done: presenter.microphoneGranted
                    title: "마이크"
                    detail: "말소리를 듣는 데 써요. 녹음하는 동안에만 켜져요"

                    RowStatus {
                        objectName: "microphoneTrailing"
                        text: presenter.microphoneTrailing
                        needsFix: presenter.microphoneNeedsFix
                        onFix: presenter.fixMicrophone()
                    }
                }
                MicrophoneCheck {
                    objectName: "microphoneCheck"
                    Layout.fillWidth: true
                    Layout.leftMargin: 50
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 14
                    visible: presenter.microphoneGranted
                    setup: view.model
                }
                RowDivider {}
                SetupRow {
                    objectName: "fnDetectionRow"
                    Layout.fillWidth: true
                    marked: true
                    done: view.model.hotkeyAllowed
                    title: "fn 키 알아채기"
                    detail: "다른 앱을 쓰는 중에도 fn을 누르면 알 수 있게 해요"

                    RowStatus {
                        objectName: "fnDetectionTrailing"
                        text: presenter.fnDetectionTrailing
                        needsFix: presenter.fnDetectionNeedsFix
                        onFix: presenter.fixFnDetection()
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "dictationKeyRow"
                    Layout.fillWidth: true
                    marked: true
                    done: view.dictationKey.seen
                    title: view.dictationKey.title
                    detail: view.dictationKey.detail
                    detailWarns: view.dictationKey.warning

                    KeyCap {
                        objectName: "dictationKeyCap"
                        label: view.dictationKey.capLabel
                    }
                    SmallButton {
                        objectName: "dictationKeyButton"
                        text: view.dictationKey.buttonTitle
                        onClicked: view.dictationKey.act()
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "fnKeyRow"
                    Layout.fillWidth: true
                    marked: true
                    done: view.model.fnKeyFree
                    title: "fn 키 비워 두기"
                    detail: "키보드 설정에서 「🌐 키를 누르면」을 「아무것도 안 함」으로 바꿔요"

                    RowStatus {
                        objectName: "fnKeyTrailing"
                        text: presenter.fnKeyTrailing
                        needsFix: presenter.fnKeyNeedsFix
                        onFix: presenter.fixFnKey()
                    }
                }
            }
        }

        SectionTitle {
            title: "받아쓰기"
        }
        Card {
            Layout.fillWidth: true
            padding: 0
            contentItem: ColumnLayout {
                spacing: 0

                SetupRow {
                    objectName: "speechModelRow"
                    Layout.fillWidth: true
                    marked: true
                    done: view.speech.installed
                    title: "받아쓰기 모델"
                    detail: "말소리를 이 맥 안에서 글로 바꿔요. 큰 모델일수록 정확하지만 받는 데 오래 걸리고 느려요"

                    SpeechModelPicker {
                        objectName: "speechModelPicker"
                        speech: view.speech
                    }
                }
                SpeechModelSetting {
                    objectName: "speechModelSetting"
                    Layout.fillWidth: true
                    Layout.leftMargin: 50
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 14
                    speech: view.speech
                    onRemoveAsked: removeSpeechModelDialog.open()
                }
            }
        }

        SectionTitle {
            title: "다듬기"
        }
        Card {
            Layout.fillWidth: true
            padding: 0
            contentItem: ColumnLayout {
                spacing: 0

                Repeater {
                    model: presenter.keyRows

                    delegate: KeyRow {
                        Layout.fillWidth: true
                        setup: view.model
                        onRemoveAsked: (provider, question) => view.askToRemoveKey(provider, question)
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "modelRow"
                    Layout.fillWidth: true
                    title: "다듬는 모델"
                    detail: "Claude Sonnet이 말한 대로 더 정확히 다듬어요. Haiku는 조금 더 빠르고 싸지만 가끔 말을 보태거나 빼요. GPT-6 Luna는 ChatGPT로 다듬어요"

                    ModelPicker {
                        objectName: "modelPicker"
                        screen: presenter
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "billingRow"
                    Layout.fillWidth: true
                    title: "다듬는 돈"
                    detail: presenter.billingDescription

                    ComboBox {
                        objectName: "billingPicker"
                        model: presenter.billingChoices
                        implicitContentWidthPolicy: ComboBox.WidestText
                        currentIndex: presenter.billingIndex
                        onActivated: row => presenter.billingIndex = row
                        Accessible.name: "다듬는 돈"
                    }
                }
            }
        }

        SectionTitle {
            title: "그 밖에"
        }
        Card {
            Layout.fillWidth: true
            padding: 0
            contentItem: ColumnLayout {
                spacing: 0

                SetupRow {
                    objectName: "terminalRow"
                    Layout.fillWidth: true
                    title: "터미널에 바로 보내기"
                    detail: "터미널(Ghostty 등)이 앞에 있으면 tmux에서 커서가 있는 칸에 다듬은 글을 넣고 Enter까지 눌러요. 다듬지 못한 글은 넣기만 해요"

                    Switch {
                        objectName: "terminalSwitch"
                        checkable: false
                        checked: view.model.terminalPaste
                        onClicked: view.model.terminalPaste = !view.model.terminalPaste
                        Accessible.name: "터미널에 바로 보내기"
                        Accessible.checkable: true
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "pasteRow"
                    Layout.fillWidth: true
                    title: "커서 자리에 바로 써 넣기"
                    detail: presenter.pasteDetail

                    ProminentButton {
                        objectName: "allowPaste"
                        visible: presenter.pasteNeedsAccessibility
                        text: "허용하러 가기"
                        onClicked: view.model.openAccessibilitySettings()
                    }
                    Switch {
                        objectName: "pasteSwitch"
                        checkable: false
                        checked: view.model.autoPaste
                        onClicked: view.model.autoPaste = !view.model.autoPaste
                        Accessible.name: "커서 자리에 바로 써 넣기"
                        Accessible.checkable: true
                    }
                }
                SubmitApps {
                    objectName: "submitApps"
                    Layout.fillWidth: true
                    Layout.leftMargin: 50
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 14
                    visible: view.model.autoPaste
                    setup: view.model
                    onAddAsked: {
                        view.model.readApplications();
                        appChooser.open();
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "loginRow"
                    Layout.fillWidth: true
                    title: "맥을 켜면 저절로 켜기"
                    detail: presenter.loginDetail

                    Switch {
                        objectName: "loginSwitch"
                        checkable: false
                        checked: view.loginItem.isOn
                        onClicked: view.loginItem.setOn(!view.loginItem.isOn)
                        Accessible.name: "맥을 켜면 저절로 켜기"
                        Accessible.checkable: true
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "onboardingRow"
                    Layout.fillWidth: true
                    title: "처음 안내"
                    detail: "처음 켰을 때 본 안내를 한 단계씩 다시 따라가요"

                    Button {
                        objectName: "showOnboarding"
                        text: "처음 안내 다시 보기"
                        onClicked: view.showOnboarding()
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: removeKeyDialog

        objectName: "removeKeyDialog"
        question: view.removingQuestion
        message: presenter.removeKeyMessage
        actionText: "지우기"
        onConfirmed: {
            view.model.removeKeyOf(view.removingProvider);
            view.removingProvider = -1;
        }
        onRejected: view.removingProvider = -1
    }
    ConfirmDialog {
        id: removeSpeechModelDialog

        objectName: "removeSpeechModelDialog"
        question: view.speech.removeQuestion
        message: view.speech.removeMessage
        actionText: view.speech.removeTitle
        onConfirmed: view.speech.remove()
    }
    AppChooser {
        id: appChooser

        objectName: "appChooser"
        setup: view.model
    }
}
