/*
 * Checks two ways of picking a speech model: one weighs the configured name against what is
 * installed, the other looks at the name alone.
 */
#include "transcription/speech_model_catalogue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

// In the second case `large-v3` wins although `base` is listed first. The callback reveals only
// whether a model is installed, so "first" means the catalogue's order and not that of the list.
TEST(SpeechModelCatalogue, ChoosesTheChosenModelWhenInstalledOtherwiseTheFirstInstalledOne) {
    struct Case {
        const char* what;
        std::string chosen;
        std::vector<std::string> installed;
        // Empty when no model is chosen.
        std::string expected;
    };
    const std::vector<Case> cases{
        {"the chosen model is installed", "small", {"base", "small"}, "small"},
        {"the chosen model is missing", "small", {"base", "large-v3"}, "large-v3"},
        {"an unknown name is chosen", "huge-v9", {"medium"}, "medium"},
        {"nothing is chosen", "", {"base"}, "base"},
        {"no model is installed", "small", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpeechModelInfo* chosen =
            SpeechModelCatalogue::choose(c.chosen, [&](const SpeechModelInfo& model) {
                return std::ranges::find(c.installed, model.name) != c.installed.end();
            });
        // A null result means nothing is installed, and it is mapped to an empty string to match
        // the table.
        EXPECT_EQ(chosen ? std::string(chosen->name) : std::string(), c.expected);
    }
}

// A name the catalogue does not offer, such as `tiny`, is treated like an empty one. Installation
// plays no part here, so the result may be a model that is not on disk.
TEST(SpeechModelCatalogue, TheSettingNamesTheModelOrFallsBackToTheDefault) {
    EXPECT_EQ(SpeechModelCatalogue::chosen("small").name, "small");
    EXPECT_EQ(SpeechModelCatalogue::chosen("tiny").name, "large-v3-turbo-q5_0");
    EXPECT_EQ(SpeechModelCatalogue::chosen("").name, "large-v3-turbo-q5_0");
}

} // namespace
} // namespace wordlark
