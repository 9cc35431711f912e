#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wordlark::SpeechModelTexts {

// Whether a dictation can be heard: a speech model is installed (the chosen one, or another until the
// chosen one arrives), none is but one is on its way, or none is at all.
enum class State { ready, downloading, missing };

State state(bool anyInstalled, bool anyDownloading);

// What the home screen and the onboarding say about the speech model.
struct Status {
    State state = State::ready;
    // downloading: how much of the download has arrived, 0 to 99.
    int percent = 0;
    // missing: why the last download of the chosen model failed; empty when it did not.
    std::string failure;

    bool operator==(const Status&) const = default;
};

// A size as the settings show it, in units of 1024 with the usual letters: whole megabytes below 1000
// ("547MB"), then gigabytes with one decimal ("1.5GB"), with a decimal point whatever the C locale.
// Negative sizes count as 0.
std::string size(std::int64_t bytes);

// How much of a download has arrived, 0 to 1. `total` is zero until the server has said how large the file
// is; until then the catalogue's `expected` size stands in.
double fraction(std::int64_t received, std::int64_t total, std::int64_t expected);
// The fraction in whole percent, cut rather than rounded and at most 99: 100 % is the installed model.
int percent(std::int64_t received, std::int64_t total, std::int64_t expected);

// "받는 중 · 123MB / 547MB"; the whole is never shown smaller than what has arrived.
std::string progressLine(std::int64_t received, std::int64_t total, std::int64_t expected);

// The line under the speech model row about the chosen model: its download's progress, that it is
// installed, or that it is not yet with, when another installed model hears meanwhile, that model's name.
struct Chosen {
    std::int64_t expectedBytes = 0;
    bool installed = false;
    bool downloading = false;
    std::int64_t received = 0;
    std::int64_t total = 0;
    // The installed model that hears while the chosen one is missing.
    std::optional<std::string_view> standIn;
};

std::string statusLine(const Chosen& chosen);

// The download button's title: "다시 받기" once a download of the model failed, else "받기".
std::string_view downloadTitle(bool failed);
inline constexpr std::string_view cancelTitle = "그만 받기";
inline constexpr std::string_view removeTitle = "지우기";
// Shown when the installed file could not be deleted.
inline constexpr std::string_view removeFailed = "모델을 지우지 못했어요. 다시 해 보세요";

// The confirmation before the chosen model's file is deleted.
std::string removeQuestion(std::string_view name);
std::string removeMessage(std::int64_t bytes);

// One catalogue model in the picker: its name and a detail line of its size, whether it is the default,
// and whether it is installed or on its way.
struct Choice {
    std::string name;
    std::string detail;
    bool installed = false;

    bool operator==(const Choice&) const = default;
};

struct Held {
    std::string_view name;
    std::int64_t expectedBytes = 0;
    bool isDefault = false;
    bool installed = false;
    // The percent of a running download; none when the model is not being downloaded.
    std::optional<int> downloading;
};

Choice choice(const Held& held);

// "받아쓰기 모델을 받는 중이에요 · 45%"
std::string downloadingLine(int percent);

} // namespace wordlark::SpeechModelTexts
