/*
 * Pins the exact words and numbers that SpeechModelTexts gives for fixed inputs, so a change of
 * wording, rounding or separator fails here. The functions are called directly, with no model
 * files or downloads. Amounts written by size() turn up again in the progress, status and picker
 * lines, so a change to its rounding shows in several tests at once. The locale test is the one
 * that changes process-wide state, and it has to put it back.
 */
#include "app/setup/speech_model_texts.h"

#include <clocale>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using namespace SpeechModelTexts;

// The 64-bit type carries into products such as 2970 * MiB, about 3.1 billion, which would
// overflow a 32-bit int.
constexpr std::int64_t MiB = std::int64_t{1} << 20;
constexpr std::int64_t GiB = std::int64_t{1} << 30;

TEST(SpeechModelTexts, StateReadyWithAnyModelElseDownloadingElseMissing) {
    EXPECT_EQ(state(true, false), State::ready);
    EXPECT_EQ(state(true, true), State::ready);
    EXPECT_EQ(state(false, true), State::downloading);
    EXPECT_EQ(state(false, false), State::missing);
}

// Megabytes round to the nearest whole one, with half going up: one byte below MiB / 2 is 0MB and
// MiB / 2 is 1MB. The switch to gigabytes follows the rounded number, so 999.5 MiB already reads
// 1.0GB. Tenths round too: GiB / 10 drops a fraction of a byte, and cutting off instead of
// rounding would give 10.0GB. Negative sizes count as zero.
TEST(SpeechModelTexts, SizesInWholeMegabytesThenGigabytesWithOneDecimal) {
    const struct {
        std::int64_t bytes;
        std::string text;
    } cases[] = {
        {-5, "0MB"},
        {0, "0MB"},
        {MiB / 2 - 1, "0MB"},
        {MiB / 2, "1MB"},
        {123 * MiB, "123MB"},
        {142 * MiB, "142MB"},
        {547 * MiB, "547MB"},
        {999 * MiB + MiB / 2 - 1, "999MB"},
        // 1000MB would be wider than the gigabytes it is.
        {999 * MiB + MiB / 2, "1.0GB"},
        {GiB, "1.0GB"},
        {1536 * MiB, "1.5GB"},
        {2970 * MiB, "2.9GB"},
        {10 * GiB + GiB / 10, "10.1GB"},
        // No overflow on the way to tenths.
        {std::int64_t{1} << 62, "4294967296.0GB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(size(c.bytes), c.text) << c.bytes;
    }
}

// A locale with a decimal comma must not turn 1.5GB into 1,5GB.
TEST(SpeechModelTexts, SizesKeepTheDecimalPointWhateverTheLocale) {
    // The copy is needed because a later setlocale call may overwrite the string that the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Both strings are made while the comma locale is active, and the former locale is back before
    // anything is compared, so a failed check does not leave it changed for later tests.
    const std::string gigabytes = size(1536 * MiB);
    const std::string line = progressLine(GiB / 2, 0, 2970 * MiB);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(gigabytes, "1.5GB");
    EXPECT_EQ(line, "받는 중 · 512MB / 2.9GB");
}

// The server's size is the divisor when it is above zero, otherwise the expected size. Percent is
// cut, not rounded: 123 of 500 is 24.6 and gives 24. It stops at 99 even when all bytes are in,
// since the file is still to be checked. With 600 of an expected 547 the fraction is held at 1 and
// the line raises the total to 600MB. With no size at all the fraction is 0 rather than a division
// by zero.
TEST(SpeechModelTexts, ProgressCountsAgainstTheServersSizeOnceKnownElseTheExpectedOne) {
    const struct {
        const char* label;
        std::int64_t received;
        std::int64_t total;
        std::int64_t expected;
        double fraction;
        int percent;
        std::string line;
    } cases[] = {
        {"nothing yet", 0, 0, 547 * MiB, 0, 0, "받는 중 · 0MB / 547MB"},
        {"size not said yet", 123 * MiB, 0, 547 * MiB, 123.0 / 547, 22, "받는 중 · 123MB / 547MB"},
        {"size said", 123 * MiB, 500 * MiB, 547 * MiB, 123.0 / 500, 24, "받는 중 · 123MB / 500MB"},
        {"almost all", 999 * MiB, 1000 * MiB, 0, 0.999, 99, "받는 중 · 999MB / 1.0GB"},
        {"the last byte, not yet checked", 547 * MiB, 547 * MiB, 547 * MiB, 1, 99, "받는 중 · 547MB / 547MB"},
        {"more than expected", 600 * MiB, 0, 547 * MiB, 1, 99, "받는 중 · 600MB / 600MB"},
        {"no size at all", 5 * MiB, 0, 0, 0, 0, "받는 중 · 5MB / 5MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_DOUBLE_EQ(fraction(c.received, c.total, c.expected), c.fraction);
        EXPECT_EQ(percent(c.received, c.total, c.expected), c.percent);
        EXPECT_EQ(progressLine(c.received, c.total, c.expected), c.line);
    }
}

TEST(SpeechModelTexts, TheStatusLineOfTheChosenModel) {
    // Chosen is filled by position: size, installed, downloading, bytes received, total said by
    // the server, and the model that hears meanwhile. While downloading, that last name is left
    // out of the line, and a total of 0 falls back to the model's own size, as in 0MB / 142MB.
    const struct {
        const char* label;
        Chosen chosen;
        std::string line;
    } cases[] = {
        {"installed", {547 * MiB, true, false, 0, 0, std::nullopt}, "받아 두었어요 · 547MB"},
        {"missing", {466 * MiB, false, false, 0, 0, std::nullopt}, "아직 받지 않았어요 · 466MB"},
        {"missing, another hears meanwhile",
         {1536 * MiB, false, false, 0, 0, "large-v3-turbo-q5_0"},
         "아직 받지 않았어요 · 1.5GB · 그동안 large-v3-turbo-q5_0 모델로 받아써요"},
        {"downloading",
         {547 * MiB, false, true, 45 * MiB, 547 * MiB, std::nullopt},
         "받는 중 · 45MB / 547MB"},
        {"downloading while another hears", {142 * MiB, false, true, 0, 0, "small"}, "받는 중 · 0MB / 142MB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusLine(c.chosen), c.line) << c.label;
    }
}

TEST(SpeechModelTexts, ButtonsAndTheRemovalQuestion) {
    EXPECT_EQ(downloadTitle(false), "받기");
    EXPECT_EQ(downloadTitle(true), "다시 받기");
    EXPECT_EQ(removeQuestion("large-v3"), "large-v3 모델을 지울까요?");
    EXPECT_EQ(removeMessage(2970 * MiB), "지우면 2.9GB만큼 자리가 비어요. 다시 쓰려면 새로 받아야 해요.");
}

TEST(SpeechModelTexts, PickerChoicesSayTheSizeTheDefaultAndWhatIsHeld) {
    // The optional at the end of Held is the download percent. It must be tested for presence and
    // not for being nonzero, because 0 still has to show 받는 중 0%.
    const struct {
        Held held;
        Choice choice;
    } cases[] = {
        {{"large-v3-turbo-q5_0", 547 * MiB, true, false, std::nullopt},
         {"large-v3-turbo-q5_0", "547MB · 기본", false}},
        {{"large-v3-turbo-q5_0", 547 * MiB, true, true, std::nullopt},
         {"large-v3-turbo-q5_0", "547MB · 기본 · 받아 둠", true}},
        {{"small", 466 * MiB, false, true, std::nullopt}, {"small", "466MB · 받아 둠", true}},
        {{"large-v3", 2970 * MiB, false, false, 45}, {"large-v3", "2.9GB · 받는 중 45%", false}},
        {{"base", 142 * MiB, false, false, 0}, {"base", "142MB · 받는 중 0%", false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choice(c.held), c.choice) << c.held.name;
    }
}

TEST(SpeechModelTexts, TheDownloadingLine) {
    EXPECT_EQ(downloadingLine(0), "받아쓰기 모델을 받는 중이에요 · 0%");
    EXPECT_EQ(downloadingLine(45), "받아쓰기 모델을 받는 중이에요 · 45%");
}

} // namespace
} // namespace wordlark
