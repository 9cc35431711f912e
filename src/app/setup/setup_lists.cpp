/*
 * Exposes rows of plain C++ structs to QML as list models. For each cell, data finds the struct
 * with rowAt and converts the field for the requested role to a QString, while roleNames gives QML
 * the names of those roles. A null row or an unknown role yields an invalid QVariant.
 */
#include "app/setup/setup_lists.h"

#include <QString>
#include <QUrl>

namespace wordlark {

QVariant MicrophoneEntryList::data(const QModelIndex& index, int role) const {
    const auto* entry = rowAt(index);
    if (entry == nullptr) {
        return {};
    }
    switch (role) {
    case labelRole:
        return QString::fromStdString(entry->label);
    case inputIdRole:
        // The system's choice has no id and becomes an empty string, so QML gets text for every
        // row.
        return QString::fromStdString(entry->inputID.value_or(std::string()));
    default:
        return {};
    }
}

QHash<int, QByteArray> MicrophoneEntryList::roleNames() const {
    // QML reaches a role by these names, so a new role needs an entry here and a case in data.
    return {{labelRole, "label"}, {inputIdRole, "inputId"}};
}

QVariant SubmitAppList::data(const QModelIndex& index, int role) const {
    const auto* line = rowAt(index);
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

QVariant ApplicationList::data(const QModelIndex& index, int role) const {
    const auto* application = rowAt(index);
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
