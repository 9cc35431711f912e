#pragma once

#include "app/common/row_list_model.h"
#include "app/setup/microphone_check_texts.h"
#include "app/setup/setup_texts.h"
#include "platform/applications.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace wordlark {

// The lists of the settings screen and the microphone check.

// The microphone picker's entries: "label", and "inputId" (empty for the system's choice).
class MicrophoneEntryList
    : public wordlark::RowList<MicrophoneCheckTexts::Entry, &MicrophoneCheckTexts::Entry::inputID> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the setup model")

public:
    enum Role { labelRole = Qt::UserRole + 1, inputIdRole };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The applications that get Enter after a paste: "identifier" and "name".
class SubmitAppList
    : public wordlark::RowList<SetupTexts::SubmitAppLine, &SetupTexts::SubmitAppLine::identifier> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the setup model")

public:
    enum Role { identifierRole = Qt::UserRole + 1, nameRole };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The applications an application chooser offers, with their icon files: "identifier", "name", and
// "iconFile", the address of the icon file (empty when there is none).
class ApplicationList : public wordlark::RowList<InstalledApplication, &InstalledApplication::identifier> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the setup model")

public:
    enum Role { identifierRole = Qt::UserRole + 1, nameRole, iconFileRole };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace wordlark
