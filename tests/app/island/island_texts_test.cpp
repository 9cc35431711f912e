/*
 * Checks the words on the island: the accessibility labels and the lines of a card. A card is
 * derived from a ResultContent alone, which is either a delivered text with its delivery and an
 * optional detail, or a bare notice.
 */
#include "app/island/island_texts.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using IslandTexts::Card;

TEST(IslandTexts, AccessibilityLabels) {
    EXPECT_EQ(IslandTexts::listeningLabel("0:07"), "듣는 중 0:07");
    // Minutes run past 59 without turning into hours.
    EXPECT_EQ(IslandTexts::listeningLabel("62:05"), "듣는 중 62:05");
    EXPECT_EQ(IslandTexts::finishingLabel, "다듬는 중");
    EXPECT_EQ(IslandTexts::closeLabel, "닫기");
}

TEST(IslandTexts, CardLinesForEachKindOfContent) {
    struct Case {
        const char* name;
        ResultContent content;
        Card expected;
    };
    // The detail gets its leading dot only when present, so a missing one leaves an empty string
    // and no stray separator. The check mark follows whether the text reached the clipboard: it
    // stays when permission for pasting is lacking and goes when copying failed. A notice has
    // neither footer nor check mark.
    const Case cases[] = {
        {"polished, pasted and sent",
         ResultContent::delivered("회의는 3시예요.", ResultDelivery::pastedAndSent, "Sonnet 5.5 · 1.2초"),
         {"회의는 3시예요.", true, true, "써 넣고 보냄", "· Sonnet 5.5 · 1.2초"}},
        {"unpolished without a reason",
         ResultContent::delivered("회의는 세 시", ResultDelivery::copied, std::nullopt),
         {"회의는 세 시", true, true, "복사됨", ""}},
        {"unpolished with a reason",
         ResultContent::delivered("회의는 세 시", ResultDelivery::pastedToTerminal,
                                  "크레딧이 모자라 말한 그대로예요"),
         {"회의는 세 시", true, true, "터미널에 넣음", "· 크레딧이 모자라 말한 그대로예요"}},
        {"not copied: no check mark",
         ResultContent::delivered("회의는 세 시", ResultDelivery::notCopied, std::nullopt),
         {"회의는 세 시", true, false, "복사 안 됨 · 메뉴에서 복사", ""}},
        {"needs permission keeps the check mark",
         ResultContent::delivered("회의는 세 시", ResultDelivery::needsPermission, std::nullopt),
         {"회의는 세 시", true, true, "복사됨 · 써 넣으려면 허용이 필요해요", ""}},
        {"a notice has no footer group",
         ResultContent::notice("말소리가 들리지 않았어요. 다시 말해 주세요"),
         {"말소리가 들리지 않았어요. 다시 말해 주세요", false, false, "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IslandTexts::card(c.content), c.expected) << c.name;
    }
}

} // namespace
} // namespace wordlark
