// Saves the history and the vocabulary of a data folder over and over through the program's own models, as a
// long run of dictations and vocabulary edits would, until it is killed. Round n adds the history entry whose
// transcript is "n" and saves the vocabulary of the terms "낱말 1" to "낱말 n"; "saved n" follows on standard
// output once both files are written. It goes on from the newest entry on disk, so that runs killed one
// after another keep one unbroken count.

#include "app/history/history_model.h"
#include "app/vocabulary/vocabulary_model.h"
#include "history/history_store.h"
#include "platform/log.h"

#include <QCoreApplication>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

class ErrorLog final : public wordlark::Log {
public:
    void write(std::string_view category, wordlark::LogLevel, std::string_view message) override {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(category.size()), category.data(),
                     static_cast<int>(message.size()), message.data());
    }
};

int newestRound(const std::vector<wordlark::HistoryEntry>& entries) {
    int round = 0;
    if (!entries.empty()) {
        const std::string& text = entries.front().transcript;
        std::from_chars(text.data(), text.data() + text.size(), round);
    }
    return round;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ErrorLog log;
    wordlark::HistoryModel history(folder, log, [](const std::string&) { return false; });
    wordlark::VocabularyModel vocabulary(folder, log);
    if (history.trouble() || vocabulary.trouble()) {
        std::fprintf(stderr, "the data files could not be read\n");
        return 1;
    }
    std::vector<wordlark::VocabularyEntry> terms;
    for (int round = newestRound(history.entries()) + 1;; ++round) {
        const auto now = std::chrono::system_clock::now();
        history.add({wordlark::randomUuid(), now, 1.5, std::to_string(round), std::nullopt, std::nullopt,
                     std::nullopt});
        terms.clear();
        for (int term = 1; term <= round; ++term) {
            terms.push_back({"낱말 " + std::to_string(term), {"날말 " + std::to_string(term)}});
        }
        vocabulary.apply(terms);
        if (history.trouble() || vocabulary.trouble()) {
            std::fprintf(stderr, "a save failed in round %d\n", round);
            return 1;
        }
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
}
