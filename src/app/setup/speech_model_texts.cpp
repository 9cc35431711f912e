/*
 * Turns byte counts and the install and download flags into the Korean lines and numbers that
 * describe speech models. It keeps no state, so each result depends on the arguments alone. The
 * text builders get their sizes from size(), while fraction() is the base of percent(). Wherever a
 * total is taken, a reported one above zero wins over the expected size.
 */
#include "app/setup/speech_model_texts.h"

#include <algorithm>

namespace wordlark::SpeechModelTexts {

namespace {

constexpr std::int64_t mebibyte = std::int64_t{1} << 20;
constexpr std::int64_t mebibytesInGibibyte = 1024;

// The whole to print beside `received`. With no total yet, 100MB expected and 120MB received, it
// gives 120MB, so an expected size that is too low never yields "120MB / 100MB".
std::int64_t whole(std::int64_t received, std::int64_t total, std::int64_t expected) {
    return std::max(total > 0 ? total : expected, received);
}

} // namespace

// An installed model outranks a running download, so fetching a second model does not take the
// state away from ready.
State state(bool anyInstalled, bool anyDownloading) {
    if (anyInstalled) {
        return State::ready;
    }
    return anyDownloading ? State::downloading : State::missing;
}

std::string size(std::int64_t bytes) {
    const std::int64_t counted = std::max<std::int64_t>(bytes, 0);
    // Adding half a unit before dividing rounds to the nearest. 999.5 mebibytes become 1000 here,
    // so they leave the megabyte branch and are shown as "1.0GB".
    const std::int64_t megabytes = (counted + mebibyte / 2) / mebibyte;
    if (megabytes < 1000) {
        return std::to_string(megabytes) + "MB";
    }
    // In whole mebibytes first, so that no size overflows on its way to tenths of a gibibyte.
    const std::int64_t tenths = (counted / mebibyte * 10 + mebibytesInGibibyte / 2) / mebibytesInGibibyte;
    // 1536 mebibytes give (15360 + 512) / 1024 = 15 tenths, shown as "1.5GB". Building the text
    // from integers keeps the locale's decimal comma out.
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "GB";
}

double fraction(std::int64_t received, std::int64_t total, std::int64_t expected) {
    const std::int64_t of = total > 0 ? total : expected;
    // Rules out a division by zero when neither size is known, and keeps the result from going
    // negative.
    if (of <= 0 || received <= 0) {
        return 0;
    }
    return std::min(1.0, static_cast<double>(received) / static_cast<double>(of));
}

int percent(std::int64_t received, std::int64_t total, std::int64_t expected) {
    return std::min(99, static_cast<int>(fraction(received, total, expected) * 100));
}

std::string progressLine(std::int64_t received, std::int64_t total, std::int64_t expected) {
    return "받는 중 · " + size(received) + " / " + size(whole(received, total, expected));
}

std::string statusLine(const Chosen& chosen) {
    // Downloading is tested before installed, so a model with both flags set shows its progress.
    if (chosen.downloading) {
        return progressLine(chosen.received, chosen.total, chosen.expectedBytes);
    }
    if (chosen.installed) {
        return "받아 두었어요 · " + size(chosen.expectedBytes);
    }
    std::string line = "아직 받지 않았어요 · " + size(chosen.expectedBytes);
    if (chosen.standIn) {
        line += " · 그동안 " + std::string(*chosen.standIn) + " 모델로 받아써요";
    }
    return line;
}

std::string_view downloadTitle(bool failed) {
    return failed ? "다시 받기" : "받기";
}

std::string removeQuestion(std::string_view name) {
    return std::string(name) + " 모델을 지울까요?";
}

std::string removeMessage(std::int64_t bytes) {
    return "지우면 " + size(bytes) + "만큼 자리가 비어요. 다시 쓰려면 새로 받아야 해요.";
}

Choice choice(const Held& held) {
    std::string detail = size(held.expectedBytes);
    if (held.isDefault) {
        detail += " · 기본";
    }
    // Here installed comes first, the reverse of statusLine(): a row with both flags says it is
    // installed and drops the percent.
    if (held.installed) {
        detail += " · 받아 둠";
    } else if (held.downloading) {
        detail += " · 받는 중 " + std::to_string(*held.downloading) + "%";
    }
    return {std::string(held.name), std::move(detail), held.installed};
}

std::string downloadingLine(int percent) {
    return "받아쓰기 모델을 받는 중이에요 · " + std::to_string(percent) + "%";
}

} // namespace wordlark::SpeechModelTexts
