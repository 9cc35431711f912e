#pragma once

#include "app/common/user_settings.h"
#include "app/dictation/recording_model.h"
#include "app/onboarding/onboarding_model.h"
#include "platform/settings_store.h"

#include <QObject>
#include <QQuickView>
#include <functional>
#include <memory>

namespace wordlark {

// The onboarding's window: made on the first show and kept after closing, fixed in size, centred and brought
// to the front at every show. Closing it in any way counts as finishing the onboarding.
class OnboardingWindow : public QObject {
    Q_OBJECT

public:
    static constexpr QSize size{560, 640};

    // `onOpen` runs at every show before the walk restarts (the application starts watching the
    // permissions there, so the walk starts from their current state); `onClose` after every close.
    OnboardingWindow(OnboardingModel& model, RecordingModel& recording, SettingsStore& settings,
                     std::function<void()> onOpen, std::function<void()> onClose, QObject* parent = nullptr);
    // The same, with the view made in `engine` (prepared with Views::prepare), shared with other windows;
    // the engine outlives the window.
    OnboardingWindow(QQmlEngine& engine, OnboardingModel& model, RecordingModel& recording,
                     SettingsStore& settings, std::function<void()> onOpen, std::function<void()> onClose,
                     QObject* parent = nullptr);
    ~OnboardingWindow() override;

    // Opens or reopens the window and restarts the walk at the first unmet step.
    void show();
    // Closes the window when it is open.
    void close();
    bool isVisible() const;
    // None before the first show.
    QQuickView* window() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void create();

    OnboardingModel& model_;
    RecordingModel& recording_;
    UserSettings settings_;
    std::function<void()> onOpen_;
    std::function<void()> onClose_;
    // None: the view has an engine of its own.
    QQmlEngine* engine_ = nullptr;
    std::unique_ptr<QQuickView> window_;
};

} // namespace wordlark
