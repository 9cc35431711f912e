/*
 * Fills the QML text object once, at construction. The labels for the running system are fetched
 * in one call, and each is converted from UTF-8 into the QString member that a property in the
 * header exposes. Nothing is looked up later, so the wording stays the same for the life of the
 * object.
 */
#include "app/common/texts.h"

#include "app/common/view_texts.h"
#include "platform/operating_system.h"

namespace wordlark {

namespace {

// Passes the length explicitly because a string_view need not end in a null byte. fromUtf8 copies
// the characters, so the result does not depend on the view staying alive.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Texts::Texts(QObject* parent) : QObject(parent) {
    // The wording is chosen here by thisSystem; the assignments below are the same for every
    // system.
    const ViewTexts::Labels labels = ViewTexts::labels(thisSystem);
    // Each label goes to the member of the same name. The compiler does not notice a forgotten
    // line: that member would stay an empty QString and QML would show no text for it. A new text
    // therefore needs a label, a line here, a member and a property.
    cancel_ = qt(labels.cancel);
    remove_ = qt(labels.remove);
    saveKey_ = qt(labels.saveKey);
    microphoneChoice_ = qt(labels.microphoneChoice);
    levelName_ = qt(labels.levelName);
    downloadName_ = qt(labels.downloadName);
    homeSection_ = qt(labels.homeSection);
    historySection_ = qt(labels.historySection);
    vocabularySection_ = qt(labels.vocabularySection);
    settingsSection_ = qt(labels.settingsSection);
    recentTitle_ = qt(labels.recentTitle);
    showAll_ = qt(labels.showAll);
    noRecent_ = qt(labels.noRecent);
    historySubtitle_ = qt(labels.historySubtitle);
    clearAll_ = qt(labels.clearAll);
    search_ = qt(labels.search);
    showHeard_ = qt(labels.showHeard);
    removeEntryQuestion_ = qt(labels.removeEntryQuestion);
    clearAllQuestion_ = qt(labels.clearAllQuestion);
    removedForGood_ = qt(labels.removedForGood);
    vocabularySubtitle_ = qt(labels.vocabularySubtitle);
    termPlaceholder_ = qt(labels.termPlaceholder);
    heardAsPlaceholder_ = qt(labels.heardAsPlaceholder);
    addTerm_ = qt(labels.addTerm);
    restoreDefaults_ = qt(labels.restoreDefaults);
    readySection_ = qt(labels.readySection);
    microphoneTitle_ = qt(labels.microphoneTitle);
    microphoneDetail_ = qt(labels.microphoneDetail);
    fnDetectionTitle_ = qt(labels.fnDetectionTitle);
    fnDetectionDetail_ = qt(labels.fnDetectionDetail);
    fnKeyTitle_ = qt(labels.fnKeyTitle);
    fnKeyDetail_ = qt(labels.fnKeyDetail);
    speechSection_ = qt(labels.speechSection);
    speechModelTitle_ = qt(labels.speechModelTitle);
    speechModelDetail_ = qt(labels.speechModelDetail);
    polishSection_ = qt(labels.polishSection);
    summaryModelTitle_ = qt(labels.summaryModelTitle);
    summaryModelDetail_ = qt(labels.summaryModelDetail);
    billingTitle_ = qt(labels.billingTitle);
    otherSection_ = qt(labels.otherSection);
    terminalTitle_ = qt(labels.terminalTitle);
    terminalDetail_ = qt(labels.terminalDetail);
    pasteTitle_ = qt(labels.pasteTitle);
    allowPaste_ = qt(labels.allowPaste);
    submitAppsNote_ = qt(labels.submitAppsNote);
    removeSubmitApp_ = qt(labels.removeSubmitApp);
    addSubmitApp_ = qt(labels.addSubmitApp);
    chooserTitle_ = qt(labels.chooserTitle);
    chooserEmpty_ = qt(labels.chooserEmpty);
    choose_ = qt(labels.choose);
    loginTitle_ = qt(labels.loginTitle);
    onboardingTitle_ = qt(labels.onboardingTitle);
    onboardingDetail_ = qt(labels.onboardingDetail);
    showOnboarding_ = qt(labels.showOnboarding);
    back_ = qt(labels.back);
    keySaved_ = qt(labels.keySaved);
    keySaveFailed_ = qt(labels.keySaveFailed);
    keyStorage_ = qt(labels.keyStorage);
    tryNote_ = qt(labels.tryNote);
}

} // namespace wordlark
