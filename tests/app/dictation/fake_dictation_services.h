#pragma once

#include "app/dictation/dictation_pipeline.h"
#include "support/fake_keychain.h"
#include "support/fake_settings_store.h"

#include <QPromise>
#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <qcoro/qcorofuture.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace wordlark {

// Readable outcomes in failure messages.
inline void PrintTo(const Outcome& outcome, std::ostream* out) {
    constexpr std::array kinds{"transcript", "summary", "problem", "started"};
    constexpr std::array reasons{"summary",      "refused", "keyRejected", "outOfCredit",
                                 "noClaudeCode", "noCodex", "busy",        "failed"};
    *out << kinds[static_cast<std::size_t>(outcome.kind)] << "(\"" << outcome.text << "\", reason "
         << (outcome.unsummarized ? reasons[static_cast<std::size_t>(outcome.unsummarized->kind)] : "none")
         << ", provider " << static_cast<int>(outcome.provider) << ", model "
         << static_cast<int>(outcome.model) << ", route " << static_cast<int>(outcome.route) << ", "
         << outcome.seconds << " s, copied " << outcome.copied << ", problem "
         << static_cast<int>(outcome.cause) << ")";
}

namespace fakes {

inline void storeAnthropicKey(FakeKeychain& keychain, const char* key) {
    keychain.items[{QStringLiteral("app.wordlark.Wordlark"), QStringLiteral("anthropic-api-key")}] = key;
}

// Polishing on, with the billing given by its stored name.
inline void turnOnPolishing(FakeSettingsStore& settings, const char* billing) {
    settings.values.insert(QStringLiteral("summaryOn"), true);
    settings.values.insert(QStringLiteral("summaryBilling"), QString::fromUtf8(billing));
}

// Holds whatever awaits it until the test opens it.
class Gate {
public:
    Gate() { promise_.start(); }
    QCoro::Task<> pass() {
        if (!open_) {
            co_await promise_.future();
        }
    }
    void open() {
        open_ = true;
        promise_.finish();
    }

private:
    QPromise<void> promise_;
    bool open_ = false;
};

struct TranscriptionCall {
    std::filesystem::path recording;
    std::string locale;
    std::optional<std::vector<std::string>> terms;
};

struct RouteCall {
    SummaryRequest request;
    SummaryModel model;
    SummaryRoute route;
    std::optional<std::string> key;
    std::vector<std::string> terms;
};

// The transcription and the polishing route of a dictation: they answer as the test arranges, remember how
// they were called, and polishing moves the test's clock `now`.
class FakeDictationServices {
public:
    DictationServices services() {
        return {[this](std::filesystem::path recording, std::string locale,
                       std::optional<std::vector<std::string>> terms) {
                    return transcribe(std::move(recording), std::move(locale), std::move(terms));
                },
                [this](SummaryRequest request, SummaryModel summaryModel, SummaryRoute route,
                       std::optional<std::string> key, std::vector<std::string> terms) {
                    return runRoute(std::move(request), summaryModel, route, std::move(key),
                                    std::move(terms));
                }};
    }

    std::chrono::system_clock::time_point now{std::chrono::sys_days{std::chrono::year{2026} / 3 / 14}};
    std::chrono::seconds polishingTime{2};

    TranscriptionOutcome hearing =
        TranscriptionOutcome::finished(Transcript::transcript("안녕하세요"), std::nullopt);
    std::optional<std::string> transcriptionFailure;
    std::unique_ptr<Gate> hearingGate;
    std::vector<TranscriptionCall> transcriptions;

    std::deque<SummaryOutcome> routeAnswers;
    std::function<void()> duringPolishing;
    std::vector<RouteCall> routeCalls;

private:
    QCoro::Task<TranscriptionOutcome> transcribe(std::filesystem::path recording, std::string locale,
                                                 std::optional<std::vector<std::string>> terms) {
        transcriptions.push_back({std::move(recording), std::move(locale), std::move(terms)});
        if (hearingGate) {
            co_await hearingGate->pass();
        }
        if (transcriptionFailure) {
            throw std::runtime_error(*transcriptionFailure);
        }
        // A copy: QCoro moves from whatever is returned, and the next dictation hears the same.
        co_return TranscriptionOutcome(hearing);
    }

    QCoro::Task<SummaryOutcome> runRoute(SummaryRequest request, SummaryModel summaryModel,
                                         SummaryRoute route, std::optional<std::string> key,
                                         std::vector<std::string> terms) {
        routeCalls.push_back({std::move(request), summaryModel, route, std::move(key), std::move(terms)});
        now += polishingTime;
        if (duringPolishing) {
            duringPolishing();
        }
        SummaryOutcome answer = SummaryOutcome::summary("다듬은 글");
        if (!routeAnswers.empty()) {
            answer = routeAnswers.front();
            routeAnswers.pop_front();
        }
        co_return answer;
    }
};

} // namespace fakes
} // namespace wordlark
