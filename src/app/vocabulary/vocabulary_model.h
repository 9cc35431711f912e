#pragma once

#include "app/common/row_list_model.h"
#include "platform/log.h"
#include "vocabulary/vocabulary.h"
#include "vocabulary/vocabulary_store.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace wordlark {

// The vocabulary's rows for the screen: the term ("term") and its heard-as forms as one line ("heardAs").
class VocabularyEntryList : public wordlark::RowList<VocabularyEntry, &VocabularyEntry::term> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the vocabulary model")

public:
    enum Role { termRole = Qt::UserRole + 1, heardAsRole };

    using RowList::RowList;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// The vocabulary being edited: the list, the two drafts of the add row and what went wrong last. Every
// change is saved at once, unless the stored file could not be read nor moved aside (then nothing is saved
// for the rest of the run, so that file is never overwritten). Main thread only.
class VocabularyModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(wordlark::VocabularyEntryList* rows READ rows CONSTANT)
    // The number of entries followed by "개".
    Q_PROPERTY(QString countLine READ countLine NOTIFY entriesChanged)
    // The message of the current trouble; empty when all is well.
    Q_PROPERTY(QString troubleMessage READ troubleMessage NOTIFY troubleChanged)
    Q_PROPERTY(bool isLocked READ isLocked CONSTANT)
    Q_PROPERTY(QString termDraft READ termDraft WRITE setTermDraft NOTIFY termDraftChanged)
    Q_PROPERTY(QString heardAsDraft READ heardAsDraft WRITE setHeardAsDraft NOTIFY heardAsDraftChanged)

public:
    enum class Trouble { blank, duplicate, clash, unusable, locked, unreadable, saveFailed };
    Q_ENUM(Trouble)

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static std::string_view message(Trouble trouble);

    // Loads the vocabulary of `folder`; `now` dates a set-aside file.
    VocabularyModel(const QString& folder, Log& log, Clock now = std::chrono::system_clock::now,
                    QObject* parent = nullptr);

    const std::vector<VocabularyEntry>& entries() const { return rows_.rows(); }
    std::optional<Trouble> trouble() const { return trouble_; }
    bool isLocked() const { return locked_; }
    const QString& termDraft() const { return termDraft_; }
    const QString& heardAsDraft() const { return heardAsDraft_; }
    const VocabularyStore& store() const { return store_; }

    VocabularyEntryList* rows() { return &rows_; }
    QString countLine() const;
    QString troubleMessage() const;

    void setTermDraft(const QString& text);
    void setHeardAsDraft(const QString& text);

    // Adds the drafts as a new first entry, or reports why they were refused (drafts and list unchanged).
    Q_INVOKABLE void add();
    // Replaces the list and saves it.
    void apply(std::vector<VocabularyEntry> entries);
    // apply() with the entries of exactly that term removed.
    Q_INVOKABLE void remove(const QString& term);
    // apply() with the built-in entries merged back in.
    Q_INVOKABLE void restoreDefaults();

signals:
    void entriesChanged();
    void troubleChanged();
    void termDraftChanged();
    void heardAsDraftChanged();

private:
    void load(const Clock& now);
    void setEntries(std::vector<VocabularyEntry> entries);
    void setTrouble(std::optional<Trouble> trouble);

    VocabularyStore store_;
    Logger logger_;
    VocabularyEntryList rows_;
    std::optional<Trouble> trouble_;
    bool locked_ = false;
    QString termDraft_;
    QString heardAsDraft_;
};

} // namespace wordlark
