/*
 * Derives what the home screen shows from the models it is given and passes the user's choices
 * back to them. Signals of the bound models lead to refresh, which recomputes every value, stores
 * those that differ and then signals per group. Actions do not touch the shown values directly:
 * they set the setup or main model, and a setup change comes back through refresh. Any model may
 * be absent, in which case defaults stand in or the action does nothing.
 */
#include "app/home/home_screen.h"

#include "app/common/rebind.h"

#include <QVariantMap>
#include <array>

namespace wordlark {

namespace {

// Positions must match the enumerators' integer values: modelSections hands out the enumerator as
// an int, and chooseModel uses that int as an index here.
constexpr std::array allModels{SummaryModel::haiku, SummaryModel::sonnet, SummaryModel::gpt6Luna};

// Stores `value` only when it differs and tells whether it did, which lets refresh decide which
// signals to emit.
template <typename T>
bool replace(T& field, T value) {
    if (field == value) {
        return false;
    }
    field = std::move(value);
    return true;
}

} // namespace

HomeScreen::HomeScreen(QObject* parent) : QObject(parent) {
    // Fills the texts from defaults, so the properties have values before any model is set.
    refresh();
}

// Needs no refresh, unlike the other setters: nothing shown is derived from the main model, which
// only performCallout uses.
void HomeScreen::setMain(MainModel* model) {
    if (model == main_) {
        return;
    }
    main_ = model;
    emit sourcesChanged();
}

void HomeScreen::setRecording(RecordingModel* model) {
    // The signals listed cover the four values refresh reads from the recording. A further value
    // read there needs its signal here, or the screen would go stale.
    if (rebind(recording_, model, this, &HomeScreen::refresh,
               {&RecordingModel::phaseChanged, &RecordingModel::elapsedChanged,
                &RecordingModel::levelsChanged, &RecordingModel::problemChanged})) {
        emit sourcesChanged();
        refresh();
    }
}

void HomeScreen::setSetup(SetupModel* model) {
    // Billing and saved keys are listed because willPolish depends on them, which affects both the
    // subtitle and the model line.
    if (rebind(setup_, model, this, &HomeScreen::refresh,
               {&SetupModel::readyCountChanged, &SetupModel::summaryOnChanged,
                &SetupModel::summaryModelChanged, &SetupModel::summaryBillingChanged,
                &SetupModel::savedAPIKeysChanged})) {
        emit sourcesChanged();
        refresh();
    }
}

void HomeScreen::setSpeech(SpeechModelModel* model) {
    if (rebind(speech_, model, this, &HomeScreen::refresh, {&SpeechModelModel::changed})) {
        emit sourcesChanged();
        refresh();
    }
}

void HomeScreen::setDictationKey(DictationKeyModel* model) {
    if (rebind(dictationKey_, model, this, &HomeScreen::refresh, {&DictationKeyModel::changed})) {
        emit sourcesChanged();
        refresh();
    }
}

void HomeScreen::refresh() {
    const RecordingPhase phase = recording_ ? recording_->phase() : RecordingPhase::idle;
    const std::string elapsed = recording_ ? recording_->elapsed() : std::string();
    const std::vector<float> levels = recording_ ? recording_->levels() : std::vector<float>();
    const OptionalProblem problem = recording_ ? recording_->problem() : std::nullopt;
    const int readyCount = setup_ ? setup_->readyCount() : 0;
    const SummarySettings defaults = SummarySettings::defaults;
    const bool summaryOn = setup_ ? setup_->summaryOn() : defaults.summaryOn;
    const SummaryModel model = setup_ ? setup_->summaryModel() : defaults.model;
    const SummaryBilling billing = setup_ ? setup_->summaryBilling() : defaults.billing;
    const ProviderSet savedKeys = setup_ ? setup_->savedAPIKeys() : ProviderSet();
    const bool polishes = HomeTexts::willPolish(model, billing, savedKeys);

    bool texts = replace(title_, HomeTexts::heroTitle(phase, elapsed));
    // The call stands left of `||` so that it runs even when `texts` is already true; the other
    // way round, short-circuiting would skip the update. The key must also be stored before the
    // subtitle, which is built from `key_`.
    texts = replace(key_, dictationKey_ ? dictationKey_->keyName() : std::string(DictationKey::defaultKey)) ||
            texts;
    texts = replace(subtitle_, HomeTexts::heroSubtitle(phase, summaryOn, polishes, key_)) || texts;
    const SpeechModelTexts::Status speech = speech_ ? speech_->status() : SpeechModelTexts::Status();
    texts = replace(callout_, HomeTexts::callout(readyCount, speech, problem, thisSystem)) || texts;
    const bool wave = replace(wave_, HomeTexts::heroLevels(phase, levels));
    bool menu = replace(modelLine_, HomeTexts::modelLine(summaryOn, model, polishes));
    menu = replace(menu_, HomeTexts::modelMenu(summaryOn, model)) || menu;
    // Signals wait until all fields are stored, so a slot reading a property of another group does
    // not see a half-updated screen. When only the levels differ, just waveChanged goes out.
    if (texts) {
        emit textsChanged();
    }
    if (wave) {
        emit waveChanged();
    }
    if (menu) {
        emit menuChanged();
    }
}

QString HomeScreen::calloutText() const {
    return callout_ ? QString::fromStdString(callout_->text) : QString();
}

// Empty both without a callout and for a callout that has no action.
QString HomeScreen::calloutAction() const {
    return callout_ && callout_->actionTitle ? QString::fromStdString(*callout_->actionTitle) : QString();
}

QVariantList HomeScreen::modelSections() const {
    QVariantList sections;
    for (const HomeTexts::ModelMenuSection& section : menu_.sections) {
        QVariantList items;
        for (const HomeTexts::ModelMenuItem& item : section.items) {
            items.append(QVariantMap{{QStringLiteral("title"), QString::fromStdString(item.title)},
                                     {QStringLiteral("model"), static_cast<int>(item.model)},
                                     {QStringLiteral("checked"), item.checked}});
        }
        sections.append(QVariantMap{{QStringLiteral("title"), QString::fromStdString(section.title)},
                                    {QStringLiteral("items"), items}});
    }
    return sections;
}

QString HomeScreen::offTitle() {
    return QString::fromUtf8(HomeTexts::polishOffTitle.data(),
                             static_cast<qsizetype>(HomeTexts::polishOffTitle.size()));
}

void HomeScreen::chooseModel(int model) {
    // With three models, 0 to 2 are accepted while -1 and 3 are ignored. The sign is checked
    // before the cast to size_t, which would turn -1 into a huge index.
    if (setup_ == nullptr || model < 0 || model >= static_cast<int>(allModels.size())) {
        return;
    }
    // The model is set before polishing is turned on, so that polishing does not start out with
    // the previously chosen one.
    setup_->setSummaryModel(allModels[static_cast<std::size_t>(model)]);
    setup_->setSummaryOn(true);
}

// Leaves the chosen model as it is and changes only the switch.
void HomeScreen::turnPolishingOff() {
    if (setup_ != nullptr) {
        setup_->setSummaryOn(false);
    }
}

void HomeScreen::performCallout() {
    // Uses the same condition as calloutAction, so a callout without an action does not change the
    // section.
    if (main_ != nullptr && callout_ && callout_->actionTitle) {
        main_->setSection(MainModel::Section::settings);
    }
}

} // namespace wordlark
