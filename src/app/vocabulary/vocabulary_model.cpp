/*
 * Holds the vocabulary being edited and passes each change through one path. add(), remove() and
 * restoreDefaults() compute a complete new list, and apply() shows it, saves it and sets the
 * trouble to match the outcome. Loading happens once, in the constructor, and decides whether
 * saving is allowed for the rest of the run. The setters signal only real changes, after the new
 * value is in place, so a listener that reads back sees the new state.
 */
#include "app/vocabulary/vocabulary_model.h"

#include "app/vocabulary/vocabulary_texts.h"

#include <exception>
#include <string>
#include <variant>

namespace wordlark {

namespace {

VocabularyModel::Trouble troubleOf(VocabularyRejection rejection) {
    switch (rejection) {
    case VocabularyRejection::blank:
        return VocabularyModel::Trouble::blank;
    case VocabularyRejection::duplicate:
        return VocabularyModel::Trouble::duplicate;
    case VocabularyRejection::clash:
        return VocabularyModel::Trouble::clash;
    case VocabularyRejection::unusable:
        return VocabularyModel::Trouble::unusable;
    }
    // Only a value outside the enumeration gets here; it is reported as unusable so that the
    // refusal still shows a message.
    return VocabularyModel::Trouble::unusable;
}

} // namespace

std::string_view VocabularyModel::message(Trouble trouble) {
    switch (trouble) {
    case Trouble::blank:
        return "낱말을 적어 주세요.";
    case Trouble::duplicate:
        return "이미 있는 낱말이에요.";
    case Trouble::clash:
        return "다른 낱말이 이미 쓰고 있는 말이 들어 있어요. 「이렇게 들려요」를 확인해 주세요.";
    case Trouble::unusable:
        return "낱말에는 쉼표, 꺾쇠(< >), 줄바꿈을 넣을 수 없어요.";
    case Trouble::locked:
        return "저장해 둔 낱말 사전을 읽지 못했어요. 그 파일을 지키려고 지금 바꾸는 것은 저장하지 않아요.";
    case Trouble::unreadable:
        return "저장해 둔 낱말 사전을 읽지 못해 따로 옮겨 두고 기본 낱말로 열었어요.";
    case Trouble::saveFailed:
        return "낱말 사전을 저장하지 못했어요. 앱을 끄면 방금 바꾼 것이 사라질 수 있어요.";
    }
    return {};
}

QVariant VocabularyEntryList::data(const QModelIndex& index, int role) const {
    const VocabularyEntry* entry = rowAt(index);
    if (entry == nullptr) {
        return {};
    }
    switch (role) {
    case termRole:
        return QString::fromStdString(entry->term);
    case heardAsRole:
        return QString::fromStdString(VocabularyTexts::heardAsLine(*entry));
    default:
        return {};
    }
}

QHash<int, QByteArray> VocabularyEntryList::roleNames() const {
    return {{termRole, "term"}, {heardAsRole, "heardAs"}};
}

// The rows start with the built-in entries, so they remain in place when load() finds nothing
// stored or cannot read it.
VocabularyModel::VocabularyModel(const QString& folder, Log& log, Clock now, QObject* parent)
    : QObject(parent), store_(folder), logger_(log, "vocabulary"), rows_(Vocabulary::defaults(), this) {
    load(now);
}

// Ends in one of three ways: stored or built-in entries without trouble, the built-in ones with
// the unreadable file moved aside, or the built-in ones with saving locked. Exceptions derived
// from std::exception are logged here and do not leave the constructor.
void VocabularyModel::load(const Clock& now) {
    try {
        if (std::optional<std::vector<VocabularyEntry>> stored = store_.load()) {
            rows_.replace(std::move(*stored));
        }
        return;
    } catch (const std::exception& error) {
        logger_.error(std::string("낱말 사전을 읽지 못했다: ") + error.what());
    }
    try {
        store_.moveAside(now());
        // Assigned directly, without setTrouble(), since nothing can be connected to the signal
        // while the constructor runs.
        trouble_ = Trouble::unreadable;
    } catch (const std::exception& error) {
        logger_.error(std::string("읽지 못한 낱말 사전을 옮기지 못했다: ") + error.what());
        trouble_ = Trouble::locked;
        // The only place that sets the lock. It is decided before construction ends, which is why
        // the property can be constant.
        locked_ = true;
    }
}

QString VocabularyModel::countLine() const {
    return QString::fromStdString(VocabularyTexts::countLine(entries().size()));
}

QString VocabularyModel::troubleMessage() const {
    if (!trouble_) {
        return {};
    }
    const std::string_view text = message(*trouble_);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void VocabularyModel::setTermDraft(const QString& text) {
    // Stops a two-way binding from echoing the same text back and forth without end.
    if (termDraft_ == text) {
        return;
    }
    termDraft_ = text;
    emit termDraftChanged();
}

void VocabularyModel::setHeardAsDraft(const QString& text) {
    if (heardAsDraft_ == text) {
        return;
    }
    heardAsDraft_ = text;
    emit heardAsDraftChanged();
}

void VocabularyModel::add() {
    auto result = Vocabulary::add(termDraft_.toStdString(), heardAsDraft_.toStdString(), entries());
    // A refusal returns before the drafts are cleared, so the user can correct what was typed.
    if (const auto* rejection = std::get_if<VocabularyRejection>(&result)) {
        setTrouble(troubleOf(*rejection));
        return;
    }
    // Cleared before saving: once accepted, the entry is in the list even if the save then fails,
    // and keeping the drafts would only invite a duplicate.
    setTermDraft({});
    setHeardAsDraft({});
    apply(std::get<std::vector<VocabularyEntry>>(std::move(result)));
}

// The list on screen changes first and stays changed when saving is locked or fails, so the edit
// lasts for this run. An unchanged list is still saved, which lets a repeated action retry a
// failed save.
void VocabularyModel::apply(std::vector<VocabularyEntry> entries) {
    setEntries(std::move(entries));
    if (locked_) {
        setTrouble(Trouble::locked);
        return;
    }
    try {
        // The parameter has been moved from by now and hides the method of the same name, hence
        // `this->`.
        store_.save(this->entries());
    } catch (const std::exception& error) {
        logger_.error(std::string("낱말 사전을 저장하지 못했다: ") + error.what());
        setTrouble(Trouble::saveFailed);
        return;
    }
    // A successful save also clears an earlier refusal or the notice about the unreadable file
    // from loading.
    setTrouble(std::nullopt);
}

void VocabularyModel::remove(const QString& term) {
    apply(Vocabulary::remove(term.toStdString(), entries()));
}

void VocabularyModel::restoreDefaults() {
    apply(Vocabulary::restoreDefaults(entries()));
}

void VocabularyModel::setEntries(std::vector<VocabularyEntry> entries) {
    // Skipping an equal list spares the view a needless replacement of its rows.
    if (this->entries() == entries) {
        return;
    }
    rows_.replace(std::move(entries));
    emit entriesChanged();
}

void VocabularyModel::setTrouble(std::optional<Trouble> trouble) {
    if (trouble_ == trouble) {
        return;
    }
    trouble_ = trouble;
    emit troubleChanged();
}

} // namespace wordlark
