/*
 * Exposes a fixed set of texts to QML as read-only properties of one singleton. Each property
 * reads its private member directly through MEMBER, so there are no getters, and the constructor
 * is the one place that fills the members. CONSTANT lets the QML engine skip watching for changes,
 * which holds only while no member is written after construction. Changing a text at run time
 * would need a NOTIFY signal in place of CONSTANT, or existing bindings would keep the old words.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace wordlark {

// The fixed words of the screens for QML, in this system's wording; views bind to them instead of holding
// texts of their own.
class Texts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString cancel MEMBER cancel_ CONSTANT)
    Q_PROPERTY(QString remove MEMBER remove_ CONSTANT)
    Q_PROPERTY(QString saveKey MEMBER saveKey_ CONSTANT)
    Q_PROPERTY(QString microphoneChoice MEMBER microphoneChoice_ CONSTANT)
    Q_PROPERTY(QString levelName MEMBER levelName_ CONSTANT)
    Q_PROPERTY(QString downloadName MEMBER downloadName_ CONSTANT)
    Q_PROPERTY(QString homeSection MEMBER homeSection_ CONSTANT)
    Q_PROPERTY(QString historySection MEMBER historySection_ CONSTANT)
    Q_PROPERTY(QString vocabularySection MEMBER vocabularySection_ CONSTANT)
    Q_PROPERTY(QString settingsSection MEMBER settingsSection_ CONSTANT)
    Q_PROPERTY(QString recentTitle MEMBER recentTitle_ CONSTANT)
    Q_PROPERTY(QString showAll MEMBER showAll_ CONSTANT)
    Q_PROPERTY(QString noRecent MEMBER noRecent_ CONSTANT)
    Q_PROPERTY(QString historySubtitle MEMBER historySubtitle_ CONSTANT)
    Q_PROPERTY(QString clearAll MEMBER clearAll_ CONSTANT)
    Q_PROPERTY(QString search MEMBER search_ CONSTANT)
    Q_PROPERTY(QString showHeard MEMBER showHeard_ CONSTANT)
    Q_PROPERTY(QString removeEntryQuestion MEMBER removeEntryQuestion_ CONSTANT)
    Q_PROPERTY(QString clearAllQuestion MEMBER clearAllQuestion_ CONSTANT)
    Q_PROPERTY(QString removedForGood MEMBER removedForGood_ CONSTANT)
    Q_PROPERTY(QString vocabularySubtitle MEMBER vocabularySubtitle_ CONSTANT)
    Q_PROPERTY(QString termPlaceholder MEMBER termPlaceholder_ CONSTANT)
    Q_PROPERTY(QString heardAsPlaceholder MEMBER heardAsPlaceholder_ CONSTANT)
    Q_PROPERTY(QString addTerm MEMBER addTerm_ CONSTANT)
    Q_PROPERTY(QString restoreDefaults MEMBER restoreDefaults_ CONSTANT)
    Q_PROPERTY(QString readySection MEMBER readySection_ CONSTANT)
    Q_PROPERTY(QString microphoneTitle MEMBER microphoneTitle_ CONSTANT)
    Q_PROPERTY(QString microphoneDetail MEMBER microphoneDetail_ CONSTANT)
    Q_PROPERTY(QString fnDetectionTitle MEMBER fnDetectionTitle_ CONSTANT)
    Q_PROPERTY(QString fnDetectionDetail MEMBER fnDetectionDetail_ CONSTANT)
    Q_PROPERTY(QString fnKeyTitle MEMBER fnKeyTitle_ CONSTANT)
    Q_PROPERTY(QString fnKeyDetail MEMBER fnKeyDetail_ CONSTANT)
    Q_PROPERTY(QString speechSection MEMBER speechSection_ CONSTANT)
    Q_PROPERTY(QString speechModelTitle MEMBER speechModelTitle_ CONSTANT)
    Q_PROPERTY(QString speechModelDetail MEMBER speechModelDetail_ CONSTANT)
    Q_PROPERTY(QString polishSection MEMBER polishSection_ CONSTANT)
    Q_PROPERTY(QString summaryModelTitle MEMBER summaryModelTitle_ CONSTANT)
    Q_PROPERTY(QString summaryModelDetail MEMBER summaryModelDetail_ CONSTANT)
    Q_PROPERTY(QString billingTitle MEMBER billingTitle_ CONSTANT)
    Q_PROPERTY(QString otherSection MEMBER otherSection_ CONSTANT)
    Q_PROPERTY(QString terminalTitle MEMBER terminalTitle_ CONSTANT)
    Q_PROPERTY(QString terminalDetail MEMBER terminalDetail_ CONSTANT)
    Q_PROPERTY(QString pasteTitle MEMBER pasteTitle_ CONSTANT)
    Q_PROPERTY(QString allowPaste MEMBER allowPaste_ CONSTANT)
    Q_PROPERTY(QString submitAppsNote MEMBER submitAppsNote_ CONSTANT)
    Q_PROPERTY(QString removeSubmitApp MEMBER removeSubmitApp_ CONSTANT)
    Q_PROPERTY(QString addSubmitApp MEMBER addSubmitApp_ CONSTANT)
    Q_PROPERTY(QString chooserTitle MEMBER chooserTitle_ CONSTANT)
    Q_PROPERTY(QString chooserEmpty MEMBER chooserEmpty_ CONSTANT)
    Q_PROPERTY(QString choose MEMBER choose_ CONSTANT)
    Q_PROPERTY(QString loginTitle MEMBER loginTitle_ CONSTANT)
    Q_PROPERTY(QString onboardingTitle MEMBER onboardingTitle_ CONSTANT)
    Q_PROPERTY(QString onboardingDetail MEMBER onboardingDetail_ CONSTANT)
    Q_PROPERTY(QString showOnboarding MEMBER showOnboarding_ CONSTANT)
    Q_PROPERTY(QString back MEMBER back_ CONSTANT)
    Q_PROPERTY(QString keySaved MEMBER keySaved_ CONSTANT)
    Q_PROPERTY(QString keySaveFailed MEMBER keySaveFailed_ CONSTANT)
    Q_PROPERTY(QString keyStorage MEMBER keyStorage_ CONSTANT)
    Q_PROPERTY(QString tryNote MEMBER tryNote_ CONSTANT)

public:
    // The parent needs its default value: a QML singleton without a static create function must be
    // default constructible for the engine to make it.
    explicit Texts(QObject* parent = nullptr);

private:
    // The members keep the order of the properties above and of the assignments in the
    // constructor, which makes a missing one easy to spot. Each is named in its property's MEMBER
    // clause, so renaming one means changing that clause too.
    QString cancel_;
    QString remove_;
    QString saveKey_;
    QString microphoneChoice_;
    QString levelName_;
    QString downloadName_;
    QString homeSection_;
    QString historySection_;
    QString vocabularySection_;
    QString settingsSection_;
    QString recentTitle_;
    QString showAll_;
    // Loaded whether or not there is anything recent; this class knows nothing of the entries, so
    // the view decides when to show it.
    QString noRecent_;
    QString historySubtitle_;
    QString clearAll_;
    QString search_;
    QString showHeard_;
    // This question and the next are separate whole texts, so a view picks one rather than
    // building a sentence from parts.
    QString removeEntryQuestion_;
    QString clearAllQuestion_;
    QString removedForGood_;
    QString vocabularySubtitle_;
    QString termPlaceholder_;
    QString heardAsPlaceholder_;
    QString addTerm_;
    QString restoreDefaults_;
    QString readySection_;
    QString microphoneTitle_;
    QString microphoneDetail_;
    QString fnDetectionTitle_;
    QString fnDetectionDetail_;
    QString fnKeyTitle_;
    QString fnKeyDetail_;
    QString speechSection_;
    QString speechModelTitle_;
    QString speechModelDetail_;
    QString polishSection_;
    QString summaryModelTitle_;
    QString summaryModelDetail_;
    // Has no detail text beside it, unlike the summary model title above; the same goes for the
    // paste and login titles below. A view that wants a detail line there has to take it from
    // somewhere other than this class.
    QString billingTitle_;
    QString otherSection_;
    QString terminalTitle_;
    QString terminalDetail_;
    QString pasteTitle_;
    QString allowPaste_;
    QString submitAppsNote_;
    QString removeSubmitApp_;
    QString addSubmitApp_;
    QString chooserTitle_;
    // Like the text for no recent entries, it is present at all times and says nothing about
    // whether the chooser is really empty.
    QString chooserEmpty_;
    QString choose_;
    QString loginTitle_;
    QString onboardingTitle_;
    QString onboardingDetail_;
    QString showOnboarding_;
    QString back_;
    // Both outcomes of saving a key are loaded up front. No result of a save is kept here, so the
    // code that shows the message has to choose between this text and the next.
    QString keySaved_;
    QString keySaveFailed_;
    QString keyStorage_;
    QString tryNote_;
};

} // namespace wordlark
