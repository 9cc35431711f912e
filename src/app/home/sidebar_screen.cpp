/*
 * Combines three optional models into the sidebar's selected row and footer. Setup and recording
 * changes run through refresh, which caches the footer and signals only when it differs, whereas
 * the section is read live from the main model. Clicks go the other way, through select into that
 * model, whose signal then updates the row.
 */
#include "app/home/sidebar_screen.h"

#include "app/common/rebind.h"

namespace wordlark {

SidebarScreen::SidebarScreen(QObject* parent) : QObject(parent) {
    // Replaces the default green dot and empty caption at once: with no setup model the count is
    // 0, which gives the yellow footer.
    refresh();
}

void SidebarScreen::setMain(MainModel* model) {
    // Section changes are forwarded straight to `changed`, since the footer does not depend on
    // them.
    if (rebind(main_, model, this, &SidebarScreen::changed, {&MainModel::sectionChanged})) {
        emit sourcesChanged();
        emit changed();
    }
}

void SidebarScreen::setRecording(RecordingModel* model) {
    if (rebind(recording_, model, this, &SidebarScreen::refresh,
               {&RecordingModel::phaseChanged, &RecordingModel::problemChanged})) {
        emit sourcesChanged();
        refresh();
    }
}

void SidebarScreen::setSetup(SetupModel* model) {
    if (rebind(setup_, model, this, &SidebarScreen::refresh, {&SetupModel::readyCountChanged})) {
        emit sourcesChanged();
        refresh();
    }
}

void SidebarScreen::refresh() {
    const bool ready = HomeTexts::isReady(setup_ ? setup_->readyCount() : 0,
                                          recording_ ? recording_->problem() : std::nullopt);
    HomeTexts::Footer next =
        HomeTexts::sidebarFooter(ready, recording_ ? recording_->phase() : RecordingPhase::idle);
    // Phase or problem changes that leave the dot and caption alike stop here, so QML bindings are
    // not re-evaluated for nothing.
    if (next == footer_) {
        return;
    }
    footer_ = std::move(next);
    emit changed();
}

int SidebarScreen::section() const {
    return static_cast<int>(main_ ? main_->section() : MainModel::Section::home);
}

SidebarScreen::Dot SidebarScreen::footerDot() const {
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

void SidebarScreen::select(int section) {
    // The bounds rely on home being the first enumerator and settings the last: -1 and 4 are
    // dropped, 0 to 3 pass. A section added after settings needs the upper bound moved.
    if (main_ == nullptr || section < static_cast<int>(MainModel::Section::home) ||
        section > static_cast<int>(MainModel::Section::settings)) {
        return;
    }
    main_->setSection(static_cast<MainModel::Section>(section));
}

} // namespace wordlark
