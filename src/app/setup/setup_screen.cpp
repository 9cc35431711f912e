#include "app/setup/setup_screen.h"

#include "app/common/rebind.h"

#include <array>

namespace wordlark {

namespace {

constexpr std::array providers{SummaryProvider::claude, SummaryProvider::chatGPT};
constexpr std::array billings{SummaryBilling::creditOnly, SummaryBilling::subscriptionOnly,
                              SummaryBilling::creditThenSubscription};

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

QVariant SetupKeyRowList::data(const QModelIndex& index, int role) const {
    const KeyRow* row = rowAt(index);
    if (row == nullptr) {
        return {};
    }
    switch (role) {
    case providerRole:
        return static_cast<int>(row->provider);
    case titleRole:
        return text(row->title);
    case detailRole:
        return text(row->detail);
    case savedRole:
        return row->saved;
    case draftRole:
        return text(row->draft);
    case placeholderRole:
        return text(row->placeholder);
    case removeQuestionRole:
        return text(row->removeQuestion);
    default:
        return {};
    }
}

QHash<int, QByteArray> SetupKeyRowList::roleNames() const {
    return {{providerRole, "provider"},
            {titleRole, "title"},
            {detailRole, "detail"},
            {savedRole, "saved"},
            {draftRole, "draft"},
            {placeholderRole, "placeholder"},
            {removeQuestionRole, "removeQuestion"}};
}

ModelChoiceList::ModelChoiceList(QObject* parent) : RowList(SetupTexts::modelChoices(), parent) {}

QVariant ModelChoiceList::data(const QModelIndex& index, int role) const {
    const SetupTexts::ModelChoice* choice = rowAt(index);
    if (choice == nullptr) {
        return {};
    }
    switch (role) {
    case nameRole:
        return text(choice->name);
    case groupRole:
        return text(choice->group);
    case opensGroupRole:
        return index.row() == 0 || rows()[static_cast<std::size_t>(index.row() - 1)].group != choice->group;
    default:
        return {};
    }
}

QHash<int, QByteArray> ModelChoiceList::roleNames() const {
    return {{nameRole, "name"}, {groupRole, "group"}, {opensGroupRole, "opensGroup"}};
}

SetupScreen::SetupScreen(QObject* parent) : QObject(parent) {}

void SetupScreen::setSetup(SetupModel* setup) {
    if (rebind(setup_, setup, this, &SetupScreen::update,
               {&SetupModel::readyCountChanged, &SetupModel::microphoneChanged,
                &SetupModel::hotkeyAllowedChanged, &SetupModel::fnKeyFreeChanged,
                &SetupModel::savedAPIKeysChanged, &SetupModel::failedAPIKeysChanged,
                &SetupModel::apiKeyDraftsChanged, &SetupModel::pasteAllowedChanged,
                &SetupModel::autoPasteChanged, &SetupModel::summaryModelChanged,
                &SetupModel::summaryBillingChanged})) {
        recompute();
        emit changed();
    }
}

void SetupScreen::setLoginItem(LoginItemModel* loginItem) {
    if (rebind(loginItem_, loginItem, this, &SetupScreen::update,
               {&LoginItemModel::isOnChanged, &LoginItemModel::failedChanged,
                &LoginItemModel::needsApprovalChanged})) {
        recompute();
        emit changed();
    }
}

QString SetupScreen::removeKeyMessage() {
    return QString::fromUtf8(SetupTexts::removeKeyMessage.data(),
                             static_cast<qsizetype>(SetupTexts::removeKeyMessage.size()));
}

QStringList SetupScreen::billingChoices() {
    QStringList choices;
    for (const SummaryBilling billing : billings) {
        const std::string_view title = name(billing);
        choices += QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    }
    return choices;
}

void SetupScreen::setModelIndex(int index) {
    const auto& choices = modelChoices_.rows();
    if (setup_ && index >= 0 && static_cast<std::size_t>(index) < choices.size()) {
        setup_->setSummaryModel(choices[static_cast<std::size_t>(index)].model);
    }
}

void SetupScreen::setBillingIndex(int index) {
    if (setup_ && index >= 0 && static_cast<std::size_t>(index) < billings.size()) {
        setup_->setSummaryBilling(billings[static_cast<std::size_t>(index)]);
    }
}

void SetupScreen::update() {
    if (recompute()) {
        emit changed();
    }
}

bool SetupScreen::recompute() {
    Shown next;
    if (setup_) {
        next.subtitle = text(SetupTexts::subtitle(
            SetupTexts::shownReadyCount(setup_->readyCount(), setup_->fnKeyFree(), thisSystem), thisSystem));
        next.microphoneGranted = setup_->microphone() == MicrophoneAccess::granted;
        next.microphone = SetupTexts::microphoneTrailing(setup_->microphone());
        next.fnDetection = SetupTexts::fnDetectionTrailing(setup_->hotkeyAllowed());
        next.fnKey = SetupTexts::fnKeyTrailing(setup_->fnKeyFree());
        const auto& choices = modelChoices_.rows();
        for (std::size_t row = 0; row < choices.size(); ++row) {
            if (choices[row].model == setup_->summaryModel()) {
                next.modelIndex = static_cast<int>(row);
            }
        }
        for (std::size_t row = 0; row < billings.size(); ++row) {
            if (billings[row] == setup_->summaryBilling()) {
                next.billingIndex = static_cast<int>(row);
            }
        }
        next.billingDescription = text(
            SetupTexts::billingDescription(setup_->summaryModel(), setup_->summaryBilling(), thisSystem));
        next.pasteNeedsAccessibility =
            SetupTexts::pasteNeedsAccessibility(setup_->autoPaste(), setup_->pasteAllowed());
        next.pasteDetail =
            text(SetupTexts::pasteDetail(setup_->autoPaste(), setup_->pasteAllowed(), thisSystem));

        std::vector<KeyRow> rows;
        for (const SummaryProvider provider : providers) {
            rows.push_back(
                {provider, std::string(keyLabel(provider)),
                 SetupTexts::keyDetail(provider, setup_->failedAPIKeys().contains(provider), thisSystem),
                 setup_->savedAPIKeys().contains(provider), setup_->apiKeyDraft(provider),
                 SetupTexts::keyPlaceholder(provider), SetupTexts::removeKeyQuestion(provider)});
        }
        keyRows_.replace(std::move(rows));
    } else {
        keyRows_.replace({});
    }
    if (loginItem_) {
        next.loginDetail =
            text(SetupTexts::loginDetail(loginItem_->needsApproval(), loginItem_->failed(), thisSystem));
    }
    if (next == shown_) {
        return false;
    }
    shown_ = std::move(next);
    return true;
}

void SetupScreen::perform(SetupTexts::Fix fix) {
    if (!setup_) {
        return;
    }
    switch (fix) {
    case SetupTexts::Fix::none:
        return;
    case SetupTexts::Fix::requestMicrophone:
        setup_->askForMicrophone();
        return;
    case SetupTexts::Fix::openMicrophoneSettings:
        setup_->openMicrophoneSettings();
        return;
    case SetupTexts::Fix::allowFnKeyDetection:
        setup_->allowFnKeyDetection();
        return;
    case SetupTexts::Fix::openKeyboardSettings:
        setup_->openKeyboardSettings();
        return;
    }
}

void SetupScreen::fixMicrophone() {
    perform(shown_.microphone.fix);
}

void SetupScreen::fixFnDetection() {
    perform(shown_.fnDetection.fix);
}

void SetupScreen::fixFnKey() {
    perform(shown_.fnKey.fix);
}

} // namespace wordlark
