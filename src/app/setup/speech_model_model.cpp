#include "app/setup/speech_model_model.h"

#include <cmath>
#include <optional>
#include <vector>

namespace wordlark {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QVariant SpeechModelChoiceList::data(const QModelIndex& index, int role) const {
    const Row* row = rowAt(index);
    if (row == nullptr) {
        return {};
    }
    switch (role) {
    case nameRole:
        return QString::fromStdString(row->name);
    case detailRole:
        return QString::fromStdString(row->detail);
    case installedRole:
        return row->installed;
    default:
        return {};
    }
}

QHash<int, QByteArray> SpeechModelChoiceList::roleNames() const {
    return {{nameRole, "name"}, {detailRole, "detail"}, {installedRole, "installed"}};
}

SpeechModelModel::SpeechModelModel(SpeechModelDownloads& downloads, SettingsStore& settings, QObject* parent)
    : QObject(parent), downloads_(downloads), settings_(settings) {
    connect(&downloads_, &SpeechModelDownloads::progressed, this, &SpeechModelModel::update);
    connect(&downloads_, &SpeechModelDownloads::installed, this, [this](const QString& name) {
        forgetFailure(name);
        update();
    });
    connect(&downloads_, &SpeechModelDownloads::failed, this, &SpeechModelModel::keepFailure);
    connect(&downloads_, &SpeechModelDownloads::cancelled, this, &SpeechModelModel::update);
    connect(&downloads_, &SpeechModelDownloads::removed, this, &SpeechModelModel::update);
    update();
}

const SpeechModelInfo& SpeechModelModel::chosenModel() const {
    return SpeechModelCatalogue::chosen(settings_.speechModel());
}

void SpeechModelModel::setChosenIndex(int index) {
    const auto models = SpeechModelCatalogue::models();
    if (index >= 0 && static_cast<std::size_t>(index) < models.size()) {
        choose(qt(models[static_cast<std::size_t>(index)].name));
    }
}

QString SpeechModelModel::cancelTitle() {
    return qt(SpeechModelTexts::cancelTitle);
}

QString SpeechModelModel::removeTitle() {
    return qt(SpeechModelTexts::removeTitle);
}

void SpeechModelModel::choose(const QString& name) {
    if (const SpeechModelInfo* model = SpeechModelCatalogue::find(name.toStdString())) {
        settings_.setSpeechModel(std::string(model->name));
        update();
    }
}

void SpeechModelModel::download() {
    const SpeechModelInfo& chosen = chosenModel();
    forgetFailure(qt(chosen.name));
    downloads_.start(chosen);
    update();
}

void SpeechModelModel::cancel() {
    downloads_.cancel(chosenModel());
    update();
}

void SpeechModelModel::remove() {
    const SpeechModelInfo& chosen = chosenModel();
    if (downloads_.remove(chosen)) {
        forgetFailure(qt(chosen.name));
    } else {
        failures_[std::string(chosen.name)] = SpeechModelTexts::removeFailed;
    }
    update();
}

void SpeechModelModel::downloadIfNoneInstalled() {
    if (status().state == SpeechModelTexts::State::missing) {
        download();
    }
}

void SpeechModelModel::refresh() {
    update();
}

void SpeechModelModel::keepFailure(const QString& name, const QString& message) {
    failures_[name.toStdString()] = message.toStdString();
    update();
}

void SpeechModelModel::forgetFailure(const QString& name) {
    failures_.erase(name.toStdString());
}

void SpeechModelModel::update() {
    namespace texts = SpeechModelTexts;
    const SpeechModelInfo& chosen = chosenModel();
    const auto isInstalled = [this](const SpeechModelInfo& model) {
        return downloads_.isInstalled(model);
    };
    const auto progressOf = [this](const SpeechModelInfo& model) {
        return downloads_.progress(model).value_or(SpeechModelDownloads::Progress{});
    };

    Shown next;
    std::vector<texts::Choice> rows;
    bool anyInstalled = false;
    std::optional<int> firstPercent;
    const auto models = SpeechModelCatalogue::models();
    for (std::size_t row = 0; row < models.size(); ++row) {
        const SpeechModelInfo& model = models[row];
        texts::Held held{model.name, model.approximateBytes,
                         model.name == SpeechModelCatalogue::defaultModel().name, isInstalled(model),
                         std::nullopt};
        if (downloads_.isDownloading(model)) {
            const auto arrived = progressOf(model);
            held.downloading = texts::percent(arrived.received, arrived.total, model.approximateBytes);
            if (!firstPercent || model.name == chosen.name) {
                firstPercent = held.downloading;
            }
        }
        anyInstalled = anyInstalled || held.installed;
        if (model.name == chosen.name) {
            next.chosenIndex = static_cast<int>(row);
        }
        rows.push_back(texts::choice(held));
    }
    choices_.replace(std::move(rows));

    const auto arrived = progressOf(chosen);
    next.chosen = qt(chosen.name);
    next.installed = isInstalled(chosen);
    next.downloading = downloads_.isDownloading(chosen);
    if (next.downloading) {
        // In steps of a thousandth, so that a bar follows the download without a change for every block.
        next.progress =
            std::floor(texts::fraction(arrived.received, arrived.total, chosen.approximateBytes) * 1000) /
            1000;
        next.progressText = qt(texts::progressLine(arrived.received, arrived.total, chosen.approximateBytes));
    }
    const SpeechModelInfo* standIn =
        next.installed ? nullptr : SpeechModelCatalogue::choose(chosen.name, isInstalled);
    next.statusLine = qt(
        texts::statusLine({chosen.approximateBytes, next.installed, next.downloading, arrived.received,
                           arrived.total, standIn != nullptr ? std::optional(standIn->name) : std::nullopt}));
    const auto failure = failures_.find(chosen.name);
    next.failure = failure != failures_.end() ? QString::fromStdString(failure->second) : QString();
    next.downloadTitle = qt(texts::downloadTitle(!next.failure.isEmpty()));
    next.removeQuestion = qt(texts::removeQuestion(chosen.name));
    next.removeMessage = qt(texts::removeMessage(chosen.approximateBytes));

    if (!settings_.whisperCommand()) {
        next.status.state = texts::state(anyInstalled, firstPercent.has_value());
    }
    if (next.status.state == texts::State::downloading) {
        next.status.percent = *firstPercent;
    }
    if (next.status.state == texts::State::missing) {
        next.status.failure = next.failure.toStdString();
    }

    if (next == shown_) {
        return;
    }
    shown_ = std::move(next);
    emit changed();
}

} // namespace wordlark
