/*
 * Derives the sidebar's section number and readiness footer from the main, recording and setup
 * models, any of which may be null. The footer is recomputed by refresh and kept in footer_, while
 * section() asks the main model each time. Selecting a row only writes to the main model; the
 * display follows from its sectionChanged signal.
 */
#include "app/home/sidebar_state.h"

#include "app/common/rebind.h"

namespace wordlark {

SidebarState::SidebarState(QObject* parent) : QObject(parent) {
    // Gives the footer a real value before any model is set, computed from a ready count of 0, no
    // problem and the idle phase.
    refresh();
}

void SidebarState::setMain(MainModel* model) {
    if (rebind(main_, model, this, &SidebarState::changed, {&MainModel::sectionChanged})) {
        // Announces the new source first, then `changed`, because another model may have a
        // different section selected.
        emit sourcesChanged();
        emit changed();
    }
}

void SidebarState::setRecording(RecordingModel* model) {
    if (rebind(recording_, model, this, &SidebarState::refresh,
               {&RecordingModel::phaseChanged, &RecordingModel::problemChanged})) {
        emit sourcesChanged();
        refresh();
    }
}

void SidebarState::setSetup(SetupModel* model) {
    if (rebind(setup_, model, this, &SidebarState::refresh, {&SetupModel::readyCountChanged})) {
        emit sourcesChanged();
        refresh();
    }
}

void SidebarState::refresh() {
    const bool ready = HomeTexts::isReady(setup_ ? setup_->readyCount() : 0,
                                          recording_ ? recording_->problem() : std::nullopt);
    HomeTexts::Footer next =
        HomeTexts::sidebarFooter(ready, recording_ ? recording_->phase() : RecordingPhase::idle);
    if (next == footer_) {
        return;
    }
    // The footer is stored before the signal so that listeners reading it from their handlers get
    // the new value.
    footer_ = std::move(next);
    emit changed();
}

int SidebarState::section() const {
    // Without a main model the home row counts as selected.
    return static_cast<int>(main_ ? main_->section() : MainModel::Section::home);
}

SidebarState::Dot SidebarState::footerDot() const {
    switch (footer_.dot) {
    case HomeTexts::FooterDot::yellow:
        return Dot::Yellow;
    case HomeTexts::FooterDot::orange:
        return Dot::Orange;
    case HomeTexts::FooterDot::green:
        break;
    }
    return Dot::Green;
}

void SidebarState::select(int section) {
    // Checked before the cast, so setSection only receives values between home and settings.
    if (main_ == nullptr || section < static_cast<int>(MainModel::Section::home) ||
        section > static_cast<int>(MainModel::Section::settings)) {
        return;
    }
    main_->setSection(static_cast<MainModel::Section>(section));
}

} // namespace wordlark
