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
#include <memory>

namespace wordlark {

// The island's window: a frameless, transparent panel above every other window and on every workspace,
// at the top centre of the screen under the pointer. It never takes the keyboard focus, and the pointer
// passes through it unless a card shows; even then only the island itself takes the pointer. Made once
// and kept; it is never hidden, only emptied.
class IslandPanel : public QObject {
    Q_OBJECT

public:
    // The models, the screens and the engine (prepared with Views::prepare) outlive the panel.
    IslandPanel(RecordingModel& recording, IslandModel& model, Screens& screens, QQmlEngine& engine,
                QObject* parent = nullptr);
    ~IslandPanel() override;

    // Makes the window on the first call, places it on the screen under the pointer (else the primary
    // one) and shows a new island view in it, in front, without taking the focus. Called at launch, at
    // every start of a recording and whenever the screens change. Nothing shows without a screen.
    void show();

    // The window, once the first show() made it.
    QQuickWindow* window() const { return window_.get(); }
    // The island view of the last show().
    QQuickItem* view() const { return view_; }

private:
    void create();
    void loadView(QSize notch);
    void setTakesInput(bool takesInput);
    void fitToIsland();

    RecordingModel& recording_;
    IslandModel& model_;
    Screens& screens_;
    QQmlEngine& engine_;
    std::unique_ptr<QQmlComponent> component_;
    std::unique_ptr<QQuickWindow> window_;
    QPointer<QQuickItem> view_;
    // The view's black shape, which the window's area follows.
    QPointer<QQuickItem> island_;
};

} // namespace wordlark
