#pragma once

#include "app/dictation/recording_model.h"
#include "app/island/island_layout.h"
#include "app/island/island_model.h"
#include "platform/screens.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace wordlark {

// The island's window: a frameless, transparent panel above every other window and on every workspace,
// at the top centre of the screen under the pointer. It never takes the keyboard focus, and the pointer
// passes through it unless a card shows; even then only the island itself takes the pointer.
//
// The window exists only while the island has something to show: it is made when a recording starts or a
// card arrives, and let go of once the island has faded out, together with its scene graph and its
// graphics context. A desktop that composites nothing then draws nothing at the top of the screen, and an
// idle program holds no graphics memory.
class IslandPanel : public QObject {
    Q_OBJECT

public:
    // The models, the screens and the engine (prepared with Views::prepare) outlive the panel.
    // `giveBackMemory` hands the heap's free pages back to the system; it runs once the island has stayed
    // hidden for `IslandPanel::trimDelay`.
    IslandPanel(RecordingModel& recording, IslandModel& model, Screens& screens, QQmlEngine& engine,
                std::function<void()> giveBackMemory = {}, QObject* parent = nullptr);
    ~IslandPanel() override;

    static constexpr std::chrono::seconds trimDelay{30};

    // Places the island on the screen under the pointer (else the primary one) and shows it there, in front,
    // without taking the focus, when it has something to show; with nothing to show it waits for that.
    // Called at launch, at every start of a recording and whenever the screens change. Nothing shows
    // without a screen.
    void show();

    // The window while the island shows (and fades out); none while it is hidden.
    QQuickWindow* window() const { return window_.get(); }
    // The island view in that window.
    QQuickItem* view() const { return view_; }

private:
    IslandStage stage() const;
    // Shows the window when the island gets something to show; lets it go once it has nothing left.
    void followStage();
    void create();
    void release();
    void loadView(QSize notch, bool entering);
    void setTakesInput(bool takesInput);
    void fitToIsland();

    RecordingModel& recording_;
    IslandModel& model_;
    Screens& screens_;
    QQmlEngine& engine_;
    std::function<void()> giveBackMemory_;
    std::unique_ptr<QQmlComponent> component_;
    std::unique_ptr<QQuickWindow> window_;
    QPointer<QQuickItem> view_;
    // The view's black shape, which the window's area follows.
    QPointer<QQuickItem> island_;
    // The screen the view was made for: a new view only where it is placed on another one.
    QRect placedOn_;
    QSize placedNotch_;
    // Lets the window go once the hidden island has faded out.
    QTimer releaseTimer_;
    // Gives the freed memory back once the island has stayed hidden a while: the pages taken again cost the
    // next show some 35 ms, which dictations in a row are spared.
    QTimer trimTimer_;
};

} // namespace wordlark
