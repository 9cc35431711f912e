#pragma once

#include "app/common/menu_model.h"
#include "app/dictation/recording_model.h"
#include "app/history/history_model.h"
#include "app/home/main_model.h"
#include "app/setup/dictation_key_model.h"
#include "app/setup/login_item_model.h"
#include "app/setup/setup_model.h"
#include "app/setup/speech_model_model.h"
#include "app/vocabulary/vocabulary_model.h"
#include "platform/settings_store.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickView;
class QQuickWindow;

namespace wordlark {

// The models the main window's content shows; all of them outlive the window.
struct MainViewModels {
    MainModel& main;
    RecordingModel& recording;
    HistoryModel& history;
    VocabularyModel& vocabulary;
    SetupModel& setup;
    LoginItemModel& loginItem;
    SpeechModelModel& speech;
    DictationKeyModel& dictationKey;
    MenuModel& menu;
};

struct MainWindowActions {
    // The settings screen's way back to the onboarding.
    std::function<void()> showOnboarding = [] {
    };
    // Run at every show.
    std::function<void()> onOpen = [] {
    };
    // Run when the user closes the window.
    std::function<void()> onClose = [] {
    };
};

// The program's main window: made on the first show and kept for the life of the program; closing only hides
// it. Its frame is saved in the settings and restored when it is made again in a later run. Main thread only.
class MainWindow : public QObject {
    Q_OBJECT

public:
    static constexpr QSize contentSize{820, 580};
    static constexpr QSize minimumSize{700, 480};
    // The settings key of the saved frame: x, y, width and height.
    static const QString frameKey;

    // `frameSaveDelay`: how long the window must stay still before a move or resize is saved.
    MainWindow(MainViewModels models, SettingsStore& settings, MainWindowActions actions,
               std::chrono::milliseconds frameSaveDelay = std::chrono::milliseconds(500),
               QObject* parent = nullptr);
    // The same, with the view made in `engine` (prepared with Views::prepare), shared with other windows;
    // the engine outlives the window.
    MainWindow(QQmlEngine& engine, MainViewModels models, SettingsStore& settings, MainWindowActions actions,
               std::chrono::milliseconds frameSaveDelay = std::chrono::milliseconds(500),
               QObject* parent = nullptr);
    ~MainWindow() override;

    // Shows the window on `section` (or on the section it has), making it first if needed, runs onOpen and
    // brings the window to the front. The history drops what expired while the window was hidden, and its
    // cards read the time afresh.
    void show(std::optional<MainModel::Section> section = std::nullopt);

    // Null until the first show.
    QQuickWindow* window() const;
    bool isVisible() const;

protected:
    // Closing the window saves its frame and runs onClose; the window itself only hides.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void requestOnboarding();

private:
    void create();
    QRect initialFrame() const;
    void saveFrame();

    MainViewModels models_;
    SettingsStore& settings_;
    // None: the view has an engine of its own.
    QQmlEngine* engine_ = nullptr;
    MainWindowActions actions_;
    std::unique_ptr<QQuickView> view_;
    QTimer frameSave_;
};

} // namespace wordlark
