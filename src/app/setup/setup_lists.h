#pragma once

#include "app/common/row_list_model.h"
#include "app/setup/microphone_check_texts.h"
#include "app/setup/setup_texts.h"
#include "platform/applications.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace wordlark {

// The lists of the settings screen and the microphone check; each base is named in full so that the QML
// type registration finds it.

// The microphone picker's entries: "label", and "inputId" (empty for the system's choice).
class MicrophoneEntryList : public wordlark::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the setup model")

public:
    enum Role { labelRole = Qt::UserRole + 1, inputIdRole };

    using RowListModel::RowListModel;

    const std::vector<MicrophoneCheckTexts::Entry>& entries() const { return entries_; }
    void replace(std::vector<MicrophoneCheckTexts::Entry> entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<MicrophoneCheckTexts::Entry> entries_;
};

// The applications that get Enter after a paste: "identifier" and "name".
class SubmitAppList : public wordlark::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the setup model")

public:
    enum Role { identifierRole = Qt::UserRole + 1, nameRole };

    using RowListModel::RowListModel;

    const std::vector<SetupTexts::SubmitAppLine>& lines() const { return lines_; }
    void replace(std::vector<SetupTexts::SubmitAppLine> lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<SetupTexts::SubmitAppLine> lines_;
};

// The applications an application chooser offers, with their icon files: "identifier", "name", and
// "iconFile", the address of the icon file (empty when there is none).
class ApplicationList : public wordlark::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the setup model")

public:
    enum Role { identifierRole = Qt::UserRole + 1, nameRole, iconFileRole };

    using RowListModel::RowListModel;

    const std::vector<InstalledApplication>& applications() const { return applications_; }
    void replace(std::vector<InstalledApplication> applications);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<InstalledApplication> applications_;
};

} // namespace wordlark
