import QtQuick
import QtQuick.Layouts
import Wordlark
import Wordlark.Models

// The main window's content: the sidebar, a divider and the chosen section.
Surface {
    id: view

    required property MainModel model
    required property RecordingModel recording
    required property HistoryModel history
    required property VocabularyModel vocabulary
    required property SetupModel setup
    required property LoginItemModel loginItem
    required property SpeechModelModel speech
    required property DictationKeyModel dictationKey
    required property MenuModel menu

    signal showOnboarding

    padding: 0
    implicitWidth: 820
    implicitHeight: 580

    contentItem: RowLayout {
        spacing: 0

        Sidebar {
            objectName: "sidebar"
            Layout.fillHeight: true
            Layout.preferredWidth: 184
            model: view.model
            recording: view.recording
            setup: view.setup
            menu: view.menu
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.separator
        }
        // In the order of the sections.
        StackLayout {
            objectName: "detail"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: view.model.section

            HomeView {
                objectName: "homeView"
                main: view.model
                recording: view.recording
                history: view.history
                setup: view.setup
                speech: view.speech
                dictationKey: view.dictationKey
            }
            HistoryView {
                objectName: "historyView"
                model: view.history
            }
            VocabularyView {
                objectName: "vocabularyView"
                model: view.vocabulary
            }
            SetupView {
                objectName: "setupView"
                model: view.setup
                loginItem: view.loginItem
                speech: view.speech
                dictationKey: view.dictationKey
                onShowOnboarding: view.showOnboarding()
            }
        }
    }
}
