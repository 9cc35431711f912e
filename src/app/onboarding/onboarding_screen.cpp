/*
 * Presents the onboarding to QML as flat strings, flags and two row lists, and turns clicks back
 * into calls on the models. The setters bind the onboarding and recording models and connect their
 * change signals to update(), which rebuilds the method cards and key rows and then emits
 * changed(). Most getters compute their value from the bound models on each call, so they hold no
 * copy that could go stale. Without an onboarding model they fall back to empty or default values,
 * and the actions that need it do nothing.
 */
#include "app/onboarding/onboarding_screen.h"

#include "app/common/rebind.h"

#include <QVariantMap>
#include <algorithm>

namespace wordlark {

namespace {

// The length is passed explicitly because a string_view need not end in a null character. The
// result owns its own copy of the text.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tag's tone crosses to QML as a word, so renaming one here means changing the QML that
// compares it. The empty return after the switch covers a value outside the listed tags.
QString toneOf(OnboardingTexts::MethodTag tag) {
    switch (tag) {
    case OnboardingTexts::MethodTag::soon:
        return QStringLiteral("soon");
    case OnboardingTexts::MethodTag::found:
        return QStringLiteral("found");
    case OnboardingTexts::MethodTag::experiment:
        return QStringLiteral("experiment");
    }
    return {};
}

// QML receives the method as this word, not as a number, so reordering the enum does not affect
// it.
QString methodName(SummaryMethod method) {
    switch (method) {
    case SummaryMethod::signUp:
        return QStringLiteral("signUp");
    case SummaryMethod::apiKey:
        return QStringLiteral("apiKey");
    case SummaryMethod::subscription:
        return QStringLiteral("subscription");
    case SummaryMethod::off:
        return QStringLiteral("off");
    }
    return {};
}

// Sets both which providers get a key row and the order of the rows; a provider left out here has
// no key field in the onboarding.
constexpr SummaryProvider providersInOrder[] = {SummaryProvider::claude, SummaryProvider::chatGPT};

} // namespace

QVariant MethodCardList::data(const QModelIndex& index, int role) const {
    const Row* found = rowAt(index);
    // An index without a row yields an empty QVariant, which QML sees as undefined.
    if (found == nullptr) {
        return {};
    }
    const Row& row = *found;
    const SummaryMethod method = row.method();
    switch (role) {
    case methodRole:
        return methodName(method);
    case titleRole:
        return qt(row.card.title);
    case detailRole:
        return qt(row.card.detail);
    case tagsRole: {
        // QML cannot read the tag enum's text and tone itself, so each tag becomes a small map
        // with both, in the card's own order.
        QVariantList tags;
        for (const OnboardingTexts::MethodTag tag : row.card.tags) {
            tags.append(QVariantMap{{QStringLiteral("text"), qt(OnboardingTexts::tagText(tag))},
                                    {QStringLiteral("tone"), toneOf(tag)}});
        }
        return tags;
    }
    case availableRole:
        return row.card.enabled;
    case selectedRole:
        return row.selected;
    case showsKeysRole:
        // Fields open only under the selected card. A selected apiKey card shows keys and models,
        // a selected subscription card models only, and signUp or off neither.
        return row.selected && method == SummaryMethod::apiKey;
    case showsModelsRole:
        return row.selected && (method == SummaryMethod::apiKey || method == SummaryMethod::subscription);
    default:
        return {};
    }
}

// These are the names delegates bind to. A role added to data() needs an entry here too, or QML
// cannot reach it by name.
QHash<int, QByteArray> MethodCardList::roleNames() const {
    return {{methodRole, "method"},       {titleRole, "title"},
            {detailRole, "detail"},       {tagsRole, "tags"},
            {availableRole, "available"}, {selectedRole, "selected"},
            {showsKeysRole, "showsKeys"}, {showsModelsRole, "showsModels"}};
}

QVariant KeyRowList::data(const QModelIndex& index, int role) const {
    const Row* found = rowAt(index);
    if (found == nullptr) {
        return {};
    }
    const Row& row = *found;
    switch (role) {
    case providerRole:
        // The enum goes out as its number, so QML gets a plain int for the provider.
        return static_cast<int>(row.provider);
    case labelRole:
        return qt(keyLabel(row.provider));
    case placeholderRole:
        return qt(OnboardingTexts::keyPlaceholder(row.provider));
    case savedRole:
        return row.saved;
    case failedRole:
        return row.failed;
    case draftRole:
        return QString::fromStdString(row.draft);
    case canSaveRole:
        // Derived from the draft when asked, so it cannot disagree with the draft of the same row.
        return OnboardingTexts::canSaveKey(row.draft);
    default:
        return {};
    }
}

// Keeps the same pairing with data() as the method cards: one name for each role handled there.
QHash<int, QByteArray> KeyRowList::roleNames() const {
    return {{providerRole, "provider"}, {labelRole, "label"},   {placeholderRole, "placeholder"},
            {savedRole, "saved"},       {failedRole, "failed"}, {draftRole, "draft"},
            {canSaveRole, "canSave"}};
}

OnboardingScreen::OnboardingScreen(QObject* parent) : QObject(parent) {}

void OnboardingScreen::setOnboarding(OnboardingModel* onboarding) {
    // A false result ends the call here and leaves the setup, speech and key bindings as they are.
    // Those three belong to the onboarding model, so they are only rebound along with it.
    if (!rebind(onboarding_, onboarding, this, &OnboardingScreen::update,
                {&OnboardingModel::stepChanged, &OnboardingModel::foundChanged,
                 &OnboardingModel::tryResultChanged, &OnboardingModel::summaryMethodChanged,
                 &OnboardingModel::preferredModelChanged, &OnboardingModel::frameChanged})) {
        return;
    }
    // The nested models are taken from the new onboarding model, or set to null with it, so the
    // screen does not go on listening to the models of the old one.
    rebind(setup_, onboarding != nullptr ? onboarding->setupModel() : nullptr, this,
           &OnboardingScreen::update,
           {&SetupModel::microphoneChanged, &SetupModel::hotkeyAllowedChanged, &SetupModel::fnKeyFreeChanged,
            &SetupModel::autoPasteChanged, &SetupModel::pasteAllowedChanged, &SetupModel::savedAPIKeysChanged,
            &SetupModel::failedAPIKeysChanged, &SetupModel::apiKeyDraftsChanged,
            &SetupModel::summaryModelChanged});
    rebind(speech_, onboarding != nullptr ? onboarding->speechModel() : nullptr, this,
           &OnboardingScreen::update, {&SpeechModelModel::changed});
    rebind(dictationKey_, onboarding != nullptr ? onboarding->dictationKey() : nullptr, this,
           &OnboardingScreen::update, {&DictationKeyModel::changed});
    // Runs after all four bindings are in place, because the getters that QML reads on changed()
    // use the speech model as well as the onboarding model.
    update();
}

// The recording model is bound on its own because the onboarding model does not hand it out. Its
// elapsed time is followed too, since the try-it prompt is built from it.
void OnboardingScreen::setRecording(RecordingModel* recording) {
    if (rebind(recording_, recording, this, &OnboardingScreen::update,
               {&RecordingModel::phaseChanged, &RecordingModel::elapsedChanged})) {
        update();
    }
}

// True implies that an onboarding model is bound, so callers may use onboarding_ after this check.
bool OnboardingScreen::isOn(OnboardingStep step) const {
    return onboarding_ && onboarding_->step() == step;
}

int OnboardingScreen::stepCount() {
    return OnboardingTexts::stepCount();
}

int OnboardingScreen::stepIndex() const {
    return onboarding_ ? rawValue(onboarding_->step()) : 0;
}

// The header is looked up with the dictation key's current name, so picking another key can change
// the wording without a change of step. The title and subtitle below follow the same path.
QString OnboardingScreen::symbol() const {
    return onboarding_ ? qt(OnboardingTexts::header(onboarding_->step(), thisSystem,
                                                    onboarding_->dictationKey()->keyName())
                                .symbol)
                       : QString();
}

QString OnboardingScreen::title() const {
    return onboarding_ ? qt(OnboardingTexts::header(onboarding_->step(), thisSystem,
                                                    onboarding_->dictationKey()->keyName())
                                .title)
                       : QString();
}

QString OnboardingScreen::subtitle() const {
    return onboarding_ ? qt(OnboardingTexts::header(onboarding_->step(), thisSystem,
                                                    onboarding_->dictationKey()->keyName())
                                .subtitle)
                       : QString();
}

QString OnboardingScreen::dotsLabel() const {
    return onboarding_ ? qt(OnboardingTexts::dotsLabel(onboarding_->step())) : QString();
}

// Gathers the permission state into one value and lets permissionCard() decide whether the step
// has a card. The braces fill that value by position, so their order must match its fields. Empty
// without an onboarding model or when the step has no card.
std::optional<OnboardingTexts::PermissionCard> OnboardingScreen::card() const {
    if (!onboarding_) {
        return std::nullopt;
    }
    const SetupModel& setup = *onboarding_->setupModel();
    return OnboardingTexts::permissionCard(
        onboarding_->step(),
        {setup.microphone(), setup.hotkeyAllowed(), setup.fnKeyFree(), setup.autoPaste(),
         setup.pasteAllowed(), onboarding_->dictationKey()->keyName(), onboarding_->dictationKey()->seen()},
        thisSystem);
}

// A step without a card counts as not done here, which cardStatus() and showsMicrophoneCheck()
// rely on.
bool OnboardingScreen::cardDone() const {
    const auto shown = card();
    return shown && shown->done;
}

QString OnboardingScreen::cardText() const {
    const auto shown = card();
    if (!shown) {
        return {};
    }
    // One line of the card serves both states: the instruction until the permission is there, the
    // done label afterwards.
    return qt(shown->done ? shown->doneLabel : shown->instruction);
}

QString OnboardingScreen::cardStatus() const {
    return qt(OnboardingTexts::statusLabel(cardDone()));
}

QString OnboardingScreen::cardActionTitle() const {
    const auto shown = card();
    // An empty title stands for no button: there is no card, the card is done, or the step offers
    // no action.
    if (!shown || shown->done || !shown->actionTitle) {
        return {};
    }
    return qt(*shown->actionTitle);
}

// The level check needs microphone access, so it appears only once the card on that step is done.
bool OnboardingScreen::showsMicrophoneCheck() const {
    return isOn(OnboardingStep::microphone) && cardDone();
}

QString OnboardingScreen::keyCapLabel() const {
    return onboarding_ ? onboarding_->dictationKey()->capLabel() : QStringLiteral("fn");
}

// Without a model the note names the default key, so the sentence still has a key in it.
QString OnboardingScreen::resultNote() const {
    return QString::fromStdString(OnboardingTexts::resultNote(
        onboarding_ ? onboarding_->dictationKey()->keyName() : std::string(DictationKey::defaultKey)));
}

bool OnboardingScreen::showsKeyChoice() const {
    // isOn() comes first because it also establishes that onboarding_ is set. The choice waits for
    // the permission, since no key can be heard before it.
    return isOn(OnboardingStep::hotkey) && onboarding_->setupModel()->hotkeyAllowed();
}

// With no method chosen the row is empty, so the picker has no entries, modelIndex() is -1 and
// chooseModel() rejects any index.
OnboardingTexts::ModelRow OnboardingScreen::currentModelRow() const {
    if (!onboarding_ || !onboarding_->summaryMethod()) {
        return {};
    }
    return OnboardingTexts::modelRow(*onboarding_->summaryMethod(), onboarding_->setupModel()->savedAPIKeys(),
                                     onboarding_->found());
}

// Keeps the order of currentModelRow().models, because modelIndex() and chooseModel() use
// positions in that same list.
QStringList OnboardingScreen::modelChoices() const {
    QStringList choices;
    for (const SummaryModel model : currentModelRow().models) {
        choices.append(QString::fromStdString(OnboardingTexts::modelEntry(model)));
    }
    return choices;
}

int OnboardingScreen::modelIndex() const {
    // Kept in a local because each call to currentModelRow() makes a new row, and the iterators
    // below must all belong to one list.
    const auto models = currentModelRow().models;
    const auto effective = onboarding_ ? onboarding_->effectiveModel() : std::nullopt;
    const auto found = effective ? std::find(models.begin(), models.end(), *effective) : models.end();
    // The distance from the start is the picker index: if the effective model is second of three,
    // the result is 1. No effective model, or one missing from the list, gives -1, meaning nothing
    // is selected.
    return found == models.end() ? -1 : static_cast<int>(found - models.begin());
}

QString OnboardingScreen::modelNote() const {
    const auto note = currentModelRow().note;
    return note ? qt(*note) : QString();
}

// Builds the whole try-it prompt in one place, so that title, hint and button agree. Each model
// that is not bound is replaced by a neutral value: an idle phase, no elapsed time, a default
// speech status or the default key.
OnboardingTexts::TryPrompt OnboardingScreen::prompt() const {
    const RecordingPhase phase = recording_ ? recording_->phase() : RecordingPhase::idle;
    const std::string elapsed = recording_ ? recording_->elapsed() : std::string();
    return OnboardingTexts::tryPrompt(phase, elapsed, onboarding_ && onboarding_->tryResult().has_value(),
                                      speech_ ? speech_->status() : SpeechModelTexts::Status(),
                                      onboarding_ ? onboarding_->dictationKey()->keyName()
                                                  : std::string(DictationKey::defaultKey));
}

QString OnboardingScreen::tryTitle() const {
    return QString::fromStdString(prompt().title);
}

QString OnboardingScreen::tryHint() const {
    return QString::fromStdString(prompt().hint);
}

// Maps 0 to 100 percent onto 0 to 1, so 45 becomes 0.45. Dividing by 100.0 keeps the fraction even
// when the percent is a whole number.
qreal OnboardingScreen::tryProgress() const {
    // The percent of the title, so that the bar and the title agree.
    return speech_ ? speech_->status().percent / 100.0 : 0;
}

QString OnboardingScreen::tryActionTitle() const {
    return qt(prompt().actionTitle);
}

// Guards textLabel() and text(), which read the try result without checking it again.
bool OnboardingScreen::hasText() const {
    return onboarding_ && onboarding_->tryResult() && onboarding_->tryResult()->kind == TryResult::Kind::text;
}

QString OnboardingScreen::textLabel() const {
    return hasText() ? qt(OnboardingTexts::resultLabel(onboarding_->tryResult()->summarized)) : QString();
}

QString OnboardingScreen::text() const {
    return hasText() ? QString::fromStdString(onboarding_->tryResult()->content) : QString();
}

// Text and problem share the result's content field, so the kind decides which of the two getters
// shows it; the other stays empty.
bool OnboardingScreen::hasProblem() const {
    return onboarding_ && onboarding_->tryResult() &&
           onboarding_->tryResult()->kind == TryResult::Kind::problem;
}

QString OnboardingScreen::problem() const {
    return hasProblem() ? QString::fromStdString(onboarding_->tryResult()->content) : QString();
}

// The single card button does what the current step needs, so the step is read at the moment of
// the click.
void OnboardingScreen::performCardAction() {
    if (!onboarding_) {
        return;
    }
    switch (onboarding_->step()) {
    case OnboardingStep::microphone:
        onboarding_->allowMicrophone();
        break;
    case OnboardingStep::hotkey:
        // The pointer is captured by value and checked inside. Without a recording model nothing
        // starts, but the onboarding model still reads the permissions again and may open the
        // settings.
        onboarding_->allowInputMonitoring([recording = recording_] {
            if (recording) {
                recording->startMonitoring();
            }
        });
        break;
    case OnboardingStep::fnKey:
        onboarding_->openKeyboardSettings();
        break;
    case OnboardingStep::autoPaste:
        onboarding_->turnOnAutoPaste();
        break;
    // These steps have no permission to ask for. Listing them instead of using a default lets the
    // compiler warn when a step is added and not handled.
    case OnboardingStep::summaryMethod:
    case OnboardingStep::tryIt:
        break;
    }
}

void OnboardingScreen::chooseMethod(int row) {
    const auto& rows = methodCards_.rows();
    // The row number comes from QML, so it is checked against the current rows; the sign is tested
    // before the cast to an unsigned index.
    if (!onboarding_ || row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    const OnboardingTexts::MethodCard& card = rows[static_cast<std::size_t>(row)].card;
    if (card.enabled) {
        // The method is passed by value. The setter's signal can run update(), which replaces the
        // rows that card refers to, so card must not be used after this call.
        onboarding_->setSummaryMethod(card.method);
    }
}

void OnboardingScreen::chooseModel(int index) {
    // Reading the row before the null check is fine, since currentModelRow() returns an empty one
    // without a model. The index counts in the same order as modelChoices().
    const auto models = currentModelRow().models;
    if (!onboarding_ || index < 0 || index >= static_cast<int>(models.size())) {
        return;
    }
    // Only the preference is set here; the stored setting changes when goNext() leaves the method
    // step.
    onboarding_->setPreferredModel(models[static_cast<std::size_t>(index)]);
}

void OnboardingScreen::downloadSpeechModel() {
    if (speech_) {
        speech_->download();
    }
}

// Rebuilds both lists from scratch on any bound change, ticks of the elapsed time included.
// Without an onboarding model both end up empty.
void OnboardingScreen::update() {
    std::vector<MethodCardList::Row> cards;
    std::vector<KeyRowList::Row> keys;
    if (onboarding_) {
        const SetupModel& setup = *onboarding_->setupModel();
        for (auto& card : OnboardingTexts::methodCards(onboarding_->found(), thisSystem)) {
            // Compares an optional with a value, so no card is selected while no method is chosen.
            // It is computed before the move below, which would leave the card's contents
            // unspecified.
            const bool selected = onboarding_->summaryMethod() == card.method;
            cards.push_back({std::move(card), selected});
        }
        for (const SummaryProvider provider : providersInOrder) {
            // Saved and failed are looked up separately, so a row can carry either, both or
            // neither along with its draft.
            keys.push_back({provider, setup.savedAPIKeys().contains(provider),
                            setup.failedAPIKeys().contains(provider), setup.apiKeyDraft(provider)});
        }
    }
    methodCards_.replace(std::move(cards));
    keyRows_.replace(std::move(keys));
    // Emitted after both lists are replaced, so a handler that reads them together with the
    // getters sees one consistent state.
    emit changed();
}

} // namespace wordlark
