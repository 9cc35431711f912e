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
            title: Texts.settingsSection
            subtitle: presenter.subtitle
        }

        SectionTitle {
            title: Texts.readySection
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
                    title: Texts.microphoneTitle
                    detail: Texts.microphoneDetail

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
                    title: Texts.fnDetectionTitle
                    detail: Texts.fnDetectionDetail

                    RowStatus {
                        objectName: "fnDetectionTrailing"
                        text: presenter.fnDetectionTrailing
                        needsFix: presenter.fnDetectionNeedsFix
                        onFix: presenter.fixFnDetection()
                    }
                }
                RowDivider {
                    visible: presenter.showsFnKeyRow
                }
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
                    visible: presenter.showsFnKeyRow
                    marked: true
                    done: view.model.fnKeyFree
                    title: Texts.fnKeyTitle
                    detail: Texts.fnKeyDetail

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
            title: Texts.speechSection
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
                    title: Texts.speechModelTitle
                    detail: Texts.speechModelDetail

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
            title: Texts.polishSection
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
                    title: Texts.summaryModelTitle
                    detail: Texts.summaryModelDetail

                    ModelPicker {
                        objectName: "modelPicker"
                        screen: presenter
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "billingRow"
                    Layout.fillWidth: true
                    title: Texts.billingTitle
                    detail: presenter.billingDescription

                    Picker {
                        objectName: "billingPicker"
                        model: presenter.billingChoices
                        implicitContentWidthPolicy: ComboBox.WidestText
                        currentIndex: presenter.billingIndex
                        onActivated: row => presenter.billingIndex = row
                        Accessible.name: Texts.billingTitle
                    }
                }
            }
        }

        SectionTitle {
            title: Texts.otherSection
        }
        Card {
            Layout.fillWidth: true
            padding: 0
            contentItem: ColumnLayout {
                spacing: 0

                SetupRow {
                    objectName: "terminalRow"
                    Layout.fillWidth: true
                    title: Texts.terminalTitle
                    detail: Texts.terminalDetail

                    ToggleSwitch {
                        objectName: "terminalSwitch"
                        checkable: false
                        checked: view.model.terminalPaste
                        onClicked: view.model.terminalPaste = !view.model.terminalPaste
                        Accessible.name: Texts.terminalTitle
                        Accessible.checkable: true
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "pasteRow"
                    Layout.fillWidth: true
                    title: Texts.pasteTitle
                    detail: presenter.pasteDetail

                    ProminentButton {
                        objectName: "allowPaste"
                        visible: presenter.pasteNeedsAccessibility
                        text: Texts.allowPaste
                        onClicked: view.model.openAccessibilitySettings()
                    }
                    ToggleSwitch {
                        objectName: "pasteSwitch"
                        checkable: false
                        checked: view.model.autoPaste
                        onClicked: view.model.autoPaste = !view.model.autoPaste
                        Accessible.name: Texts.pasteTitle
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
                    title: Texts.loginTitle
                    detail: presenter.loginDetail

                    ToggleSwitch {
                        objectName: "loginSwitch"
                        checkable: false
                        checked: view.loginItem.isOn
                        onClicked: view.loginItem.setOn(!view.loginItem.isOn)
                        Accessible.name: Texts.loginTitle
                        Accessible.checkable: true
                    }
                }
                RowDivider {}
                SetupRow {
                    objectName: "onboardingRow"
                    Layout.fillWidth: true
                    title: Texts.onboardingTitle
                    detail: Texts.onboardingDetail

                    PushButton {
                        objectName: "showOnboarding"
                        text: Texts.showOnboarding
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
        actionText: Texts.remove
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
