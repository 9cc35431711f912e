#pragma once

#include "app/common/row_list_model.h"
#include "app/dictation/recording_model.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_texts.h"
#include "app/setup/setup_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

namespace wordlark {

// A card of the polishing-method step, and whether it is the picked one.
struct MethodCardRow {
    OnboardingTexts::MethodCard card;
    bool selected = false;

    SummaryMethod method() const { return card.method; }
    bool operator==(const MethodCardRow&) const = default;
};

// The four cards of the polishing-method step: "method" (its case name), "title", "detail", "tags" (each a
// map of its "text" and its "tone": "soon", "found" or "experiment"), "available" (it can be picked),
// "selected", and what the picked card shows under its header: the key rows ("showsKeys") and the model row
// ("showsModels").
class MethodCardList : public wordlark::RowList<MethodCardRow, &MethodCardRow::method> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding screen")

public:
    enum Role {
        methodRole = Qt::UserRole + 1,
        titleRole,
        detailRole,
        tagsRole,
        availableRole,
        selectedRole,
        showsKeysRole,
        showsModelsRole
    };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// A provider's API key as the onboarding shows it: saved, refused, and the draft typed so far.
struct OnboardingKeyRow {
    SummaryProvider provider = SummaryProvider::claude;
    bool saved = false;
    bool failed = false;
    std::string draft;
    bool operator==(const OnboardingKeyRow&) const = default;
};

// One row per provider for its API key: "provider" (0 Claude, 1 ChatGPT, as the setup model's key
// operations take it), "label", "placeholder", "saved", "failed", "draft" and "canSave".
class KeyRowList : public wordlark::RowList<OnboardingKeyRow, &OnboardingKeyRow::provider> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding screen")

public:
    enum Role {
        providerRole = Qt::UserRole + 1,
        labelRole,
        placeholderRole,
        savedRole,
        failedRole,
        draftRole,
        canSaveRole
    };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// What the onboarding window shows for the current step, from the onboarding, setup and recording models:
// the step's header and dots, its permission card, the method cards with their key and model rows, and the
// try-it card. Made by the view.
class OnboardingScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(wordlark::OnboardingModel* onboarding READ onboarding WRITE setOnboarding NOTIFY changed)
    Q_PROPERTY(wordlark::RecordingModel* recording READ recording WRITE setRecording NOTIFY changed)

    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString dotsLabel READ dotsLabel NOTIFY changed)

    // The permission card of the microphone, hotkey, fnKey and autoPaste steps.
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(bool cardDone READ cardDone NOTIFY changed)
    Q_PROPERTY(QString cardText READ cardText NOTIFY changed)
    Q_PROPERTY(QString cardStatus READ cardStatus NOTIFY changed)
    // Empty when the card shows no button.
    Q_PROPERTY(QString cardActionTitle READ cardActionTitle NOTIFY changed)
    Q_PROPERTY(bool showsMicrophoneCheck READ showsMicrophoneCheck NOTIFY changed)
    // The keyboard step, once keyboards can be read, offers another dictation key.
    Q_PROPERTY(bool showsKeyChoice READ showsKeyChoice NOTIFY changed)

    Q_PROPERTY(bool showsMethods READ showsMethods NOTIFY changed)
    Q_PROPERTY(wordlark::MethodCardList* methodCards READ methodCards CONSTANT)
    Q_PROPERTY(wordlark::KeyRowList* keyRows READ keyRows CONSTANT)
    // The picked method's models as "Claude · Sonnet 5.5", the one continuing would store, and the note
    // shown instead when there are none.
    Q_PROPERTY(QStringList modelChoices READ modelChoices NOTIFY changed)
    Q_PROPERTY(int modelIndex READ modelIndex NOTIFY changed)
    Q_PROPERTY(QString modelNote READ modelNote NOTIFY changed)

    Q_PROPERTY(bool showsTryIt READ showsTryIt NOTIFY changed)
    Q_PROPERTY(QString tryTitle READ tryTitle NOTIFY changed)
    // The dictation key on the prompt's key cap, and the note under a tried text that names it.
    Q_PROPERTY(QString keyCapLabel READ keyCapLabel NOTIFY changed)
    Q_PROPERTY(QString resultNote READ resultNote NOTIFY changed)
    Q_PROPERTY(QString tryHint READ tryHint NOTIFY changed)
    // While the speech model is on its way, the card shows its download; while it is missing, a button
    // (titled `tryActionTitle`, empty when there is none) that downloads it.
    Q_PROPERTY(bool tryShowsProgress READ tryShowsProgress NOTIFY changed)
    Q_PROPERTY(qreal tryProgress READ tryProgress NOTIFY changed)
    Q_PROPERTY(QString tryActionTitle READ tryActionTitle NOTIFY changed)
    Q_PROPERTY(bool hasText READ hasText NOTIFY changed)
    Q_PROPERTY(QString textLabel READ textLabel NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool hasProblem READ hasProblem NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    explicit OnboardingScreen(QObject* parent = nullptr);

    OnboardingModel* onboarding() const { return onboarding_; }
    void setOnboarding(OnboardingModel* onboarding);
    RecordingModel* recording() const { return recording_; }
    void setRecording(RecordingModel* recording);

    static int stepCount();
    int stepIndex() const;
    QString symbol() const;
    QString title() const;
    QString subtitle() const;
    QString dotsLabel() const;

    bool hasCard() const { return card().has_value(); }
    bool cardDone() const;
    // The done label once the goal is met, the instruction until then.
    QString cardText() const;
    QString cardStatus() const;
    QString cardActionTitle() const;
    bool showsMicrophoneCheck() const;
    bool showsKeyChoice() const;
    QString keyCapLabel() const;
    QString resultNote() const;

    bool showsMethods() const { return isOn(OnboardingStep::summaryMethod); }
    MethodCardList* methodCards() { return &methodCards_; }
    KeyRowList* keyRows() { return &keyRows_; }
    QStringList modelChoices() const;
    int modelIndex() const;
    QString modelNote() const;

    bool showsTryIt() const { return isOn(OnboardingStep::tryIt); }
    QString tryTitle() const;
    QString tryHint() const;
    bool tryShowsProgress() const { return prompt().showsProgress; }
    qreal tryProgress() const;
    QString tryActionTitle() const;
    bool hasText() const;
    QString textLabel() const;
    QString text() const;
    bool hasProblem() const;
    QString problem() const;

    // The permission card's button, by step: the microphone request or its settings, Input Monitoring, the
    // keyboard settings, or turning pasting on.
    Q_INVOKABLE void performCardAction();
    // Picks the method of a card (by row); a disabled card cannot be picked.
    Q_INVOKABLE void chooseMethod(int row);
    // Picks one of `modelChoices` by index.
    Q_INVOKABLE void chooseModel(int index);
    // The try-it card's button: downloads the speech model.
    Q_INVOKABLE void downloadSpeechModel();

signals:
    // Any value above changed.
    void changed();

private:
    bool isOn(OnboardingStep step) const;
    std::optional<OnboardingTexts::PermissionCard> card() const;
    OnboardingTexts::ModelRow currentModelRow() const;
    OnboardingTexts::TryPrompt prompt() const;
    // Recomputes the lists and tells the view that the values may have changed.
    void update();

    QPointer<OnboardingModel> onboarding_;
    // The onboarding's setup model, followed with it: its permissions and keys show on the steps too.
    QPointer<SetupModel> setup_;
    // The onboarding's speech model, followed with it for the try-it card.
    QPointer<SpeechModelModel> speech_;
    QPointer<DictationKeyModel> dictationKey_;
    QPointer<RecordingModel> recording_;
    MethodCardList methodCards_;
    KeyRowList keyRows_;
};

} // namespace wordlark
