#include "app/setup/setup_lists.h"

#include <QString>
#include <QUrl>

namespace wordlark {

namespace {

template <typename T>
const T* rowOf(const QModelIndex& index, const std::vector<T>& rows) {
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows.size()) {
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(index.row())];
}

int rowsUnder(const QModelIndex& parent, std::size_t size) {
    return parent.isValid() ? 0 : static_cast<int>(size);
}

} // namespace

void MicrophoneEntryList::replace(std::vector<MicrophoneCheckTexts::Entry> entries) {
    follow(entries_, std::move(entries), [](const auto& a, const auto& b) { return a.inputID == b.inputID; });
}

int MicrophoneEntryList::rowCount(const QModelIndex& parent) const {
    return rowsUnder(parent, entries_.size());
}

QVariant MicrophoneEntryList::data(const QModelIndex& index, int role) const {
    const auto* entry = rowOf(index, entries_);
    if (entry == nullptr) {
        return {};
    }
    switch (role) {
    case labelRole:
        return QString::fromStdString(entry->label);
    case inputIdRole:
        return QString::fromStdString(entry->inputID.value_or(std::string()));
    default:
        return {};
    }
}

QHash<int, QByteArray> MicrophoneEntryList::roleNames() const {
    return {{labelRole, "label"}, {inputIdRole, "inputId"}};
}

void SubmitAppList::replace(std::vector<SetupTexts::SubmitAppLine> lines) {
    follow(lines_, std::move(lines),
           [](const auto& a, const auto& b) { return a.identifier == b.identifier; });
}

int SubmitAppList::rowCount(const QModelIndex& parent) const {
    return rowsUnder(parent, lines_.size());
}

QVariant SubmitAppList::data(const QModelIndex& index, int role) const {
    const auto* line = rowOf(index, lines_);
    if (line == nullptr) {
        return {};
    }
    switch (role) {
    case identifierRole:
        return QString::fromStdString(line->identifier);
    case nameRole:
        return QString::fromStdString(line->name);
    default:
        return {};
    }
}

QHash<int, QByteArray> SubmitAppList::roleNames() const {
    return {{identifierRole, "identifier"}, {nameRole, "name"}};
}

void ApplicationList::replace(std::vector<InstalledApplication> applications) {
    follow(applications_, std::move(applications),
           [](const auto& a, const auto& b) { return a.identifier == b.identifier; });
}

int ApplicationList::rowCount(const QModelIndex& parent) const {
    return rowsUnder(parent, applications_.size());
}

QVariant ApplicationList::data(const QModelIndex& index, int role) const {
    const auto* application = rowOf(index, applications_);
    if (application == nullptr) {
        return {};
    }
    switch (role) {
    case identifierRole:
        return QString::fromStdString(application->identifier);
    case nameRole:
        return QString::fromStdString(application->name);
    case iconFileRole:
        return application->icon.empty()
                   ? QString()
                   : QUrl::fromLocalFile(QString::fromStdString(application->icon)).toString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ApplicationList::roleNames() const {
    return {{identifierRole, "identifier"}, {nameRole, "name"}, {iconFileRole, "iconFile"}};
}

} // namespace wordlark
