/*
 * Pins the Korean wording shown after a dictation: problem messages, delivery captions, the note
 * on why a text was left unpolished, and the caption naming model, route and time. Most tests walk
 * a table of inputs and exact texts, with separate checks where Linux wording differs from the
 * Mac's. The last tests cover resultContent, which combines an outcome and its delivery into what
 * is displayed, using those same texts.
 */
#include "app/dictation/dictation_outcome.h"

#include <clocale>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

constexpr OperatingSystem mac = OperatingSystem::macOS;
constexpr OperatingSystem linuxDesktop = OperatingSystem::linuxDesktop;

// The table is kept by hand: a new Problem is not covered until it gets a row here.
TEST(ProblemTest, EveryProblemHasItsMessage) {
    struct Case {
        Problem problem;
        std::string_view message;
    };
    const Case cases[] = {
        {Problem::hotkeyAccess, "fn 키를 알아채려면 「입력 모니터링」 허용이 필요해요"},
        {Problem::microphoneAccess, "마이크를 쓸 수 없어요. 마이크를 허용해 주세요"},
        {Problem::couldNotStart, "녹음을 시작하지 못했어요. 마이크가 연결돼 있는지 확인해 주세요"},
        {Problem::recordingLost, "방금 녹음이 저장되지 않았어요. 다시 말해 주세요"},
        {Problem::inputLost, "마이크가 바뀌거나 뽑혀서 녹음을 끝냈어요"},
        {Problem::nothingHeard, "말소리가 들리지 않았어요. 다시 말해 주세요"},
        {Problem::languageUnavailable, "이 맥에서는 한국어 받아쓰기를 쓸 수 없어요"},
        {Problem::speechModelMissing,
         "받아쓰기 모델이 아직 없어요. 설정의 「받아쓰기 모델」에서 받아 주세요"},
        {Problem::speechModelDownloading, "받아쓰기 모델을 받고 있어요. 다 받은 뒤에 다시 말해 주세요"},
        {Problem::transcriptionFailed, "받아 적지 못했어요. 다시 말해 주세요"},
        {Problem::clipboardFailed, "받아쓴 글을 복사하지 못했어요. 메뉴에서 다시 복사해 주세요"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(message(c.problem, mac), c.message);
    }
}

// Key access and language support are worded differently on Linux; nothingHeard stands for a
// message that both systems share.
TEST(ProblemTest, OnLinuxTheMessagesNameWhatLinuxAsks) {
    EXPECT_EQ(message(Problem::hotkeyAccess, linuxDesktop),
              "말하기 키를 알아채려면 키보드를 읽을 수 있어야 해요. input 그룹에 들어가 주세요");
    EXPECT_EQ(message(Problem::languageUnavailable, linuxDesktop),
              "이 컴퓨터에서는 한국어 받아쓰기를 쓸 수 없어요");
    // Compared with the Mac result and not with a literal, so a change of the shared wording needs
    // an edit in the table above only.
    EXPECT_EQ(message(Problem::nothingHeard, linuxDesktop), message(Problem::nothingHeard, mac));
}

TEST(ResultDeliveryTest, EveryDeliveryHasItsCaptionAndOnlyNotCopiedLacksTheCheckMark) {
    struct Case {
        ResultDelivery delivery;
        std::string_view caption;
        // True even for needsPermission, since the text did reach the clipboard, as its caption
        // says.
        bool checkMark;
    };
    const Case cases[] = {
        {ResultDelivery::sentToTerminal, "터미널에 보냄", true},
        {ResultDelivery::pastedToTerminal, "터미널에 넣음", true},
        {ResultDelivery::pastedAndSent, "써 넣고 보냄", true},
        {ResultDelivery::pasted, "써 넣음", true},
        {ResultDelivery::copied, "복사됨", true},
        {ResultDelivery::notCopied, "복사 안 됨 · 메뉴에서 복사", false},
        {ResultDelivery::needsPermission, "복사됨 · 써 넣으려면 허용이 필요해요", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caption(c.delivery), c.caption);
        // The caption identifies the failing row, as the same line runs for each of them.
        EXPECT_EQ(showsCheckMark(c.delivery), c.checkMark) << c.caption;
    }
}

// No reason means there is nothing to explain, whichever provider or system is given.
TEST(UnsummarizedNoteTest, NoReasonGivesNoNote) {
    EXPECT_EQ(unsummarizedNote(std::nullopt, SummaryProvider::claude, mac), std::nullopt);
    EXPECT_EQ(unsummarizedNote(std::nullopt, SummaryProvider::chatGPT, linuxDesktop), std::nullopt);
}

TEST(UnsummarizedNoteTest, EveryReasonForBothProviders) {
    using Kind = SummaryOutcome::Kind;
    // Each reason is paired with the note for either provider, since some notes name the provider
    // and others do not.
    struct Case {
        SummaryOutcome reason;
        std::string_view claude;
        std::string_view chatGPT;
    };
    // A rejected key is attributed to OpenAI, while refusal and busy name ChatGPT. A missing agent
    // is named by the reason itself, so the provider makes no difference there. The last row
    // passes a successful summary as the reason and gets the same note as a plain failure.
    const Case cases[] = {
        {SummaryOutcome::of(Kind::refused), "Claude가 다듬기를 거절해 말한 그대로예요",
         "ChatGPT가 다듬기를 거절해 말한 그대로예요"},
        {SummaryOutcome::of(Kind::keyRejected), "Claude 키가 맞지 않아 말한 그대로예요",
         "OpenAI 키가 맞지 않아 말한 그대로예요"},
        {SummaryOutcome::of(Kind::outOfCredit), "크레딧이 모자라 말한 그대로예요",
         "크레딧이 모자라 말한 그대로예요"},
        {SummaryOutcome::of(Kind::noClaudeCode), "이 맥에서 Claude Code를 찾지 못해 말한 그대로예요",
         "이 맥에서 Claude Code를 찾지 못해 말한 그대로예요"},
        {SummaryOutcome::of(Kind::noCodex), "이 맥에서 Codex를 찾지 못해 말한 그대로예요",
         "이 맥에서 Codex를 찾지 못해 말한 그대로예요"},
        {SummaryOutcome::of(Kind::busy), "Claude에 닿지 못해 말한 그대로예요",
         "ChatGPT에 닿지 못해 말한 그대로예요"},
        {SummaryOutcome::of(Kind::failed), "다듬지 못해 말한 그대로예요", "다듬지 못해 말한 그대로예요"},
        {SummaryOutcome::summary("다듬은 글"), "다듬지 못해 말한 그대로예요", "다듬지 못해 말한 그대로예요"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unsummarizedNote(c.reason, SummaryProvider::claude, mac), c.claude);
        EXPECT_EQ(unsummarizedNote(c.reason, SummaryProvider::chatGPT, mac), c.chatGPT);
    }
}

TEST(UnsummarizedNoteTest, OnLinuxAMissingAgentIsMissingFromThisComputer) {
    using Kind = SummaryOutcome::Kind;
    EXPECT_EQ(unsummarizedNote(SummaryOutcome::of(Kind::noClaudeCode), SummaryProvider::claude, linuxDesktop),
              "이 컴퓨터에서 Claude Code를 찾지 못해 말한 그대로예요");
    EXPECT_EQ(unsummarizedNote(SummaryOutcome::of(Kind::noCodex), SummaryProvider::chatGPT, linuxDesktop),
              "이 컴퓨터에서 Codex를 찾지 못해 말한 그대로예요");
}

TEST(SummaryCaptionTest, NamesModelRouteAndOneDecimalSeconds) {
    struct Case {
        SummaryModel model;
        SummaryRoute route;
        double seconds;
        std::string_view caption;
    };
    // The subscription route is named and credit is left out. Seconds are rounded to one decimal:
    // 2.34 gives 2.3, 0.04 gives 0.0 and 12.96 carries over to 13.0. 1.25 is exact in binary, so
    // it is a true tie and goes to the even digit, 1.2; rounding halves up would give 1.3 and
    // fail.
    const Case cases[] = {
        {SummaryModel::sonnet, SummaryRoute::subscription, 2.34, "Sonnet 5.5 · 구독 · 2.3초"},
        {SummaryModel::haiku, SummaryRoute::credit, 0.04, "Haiku 5.5 · 0.0초"},
        {SummaryModel::gpt6Luna, SummaryRoute::credit, 1.25, "GPT-6 Luna · 1.2초"},
        {SummaryModel::gpt6Luna, SummaryRoute::subscription, 12.96, "GPT-6 Luna · 구독 · 13.0초"},
        {SummaryModel::haiku, SummaryRoute::credit, 0, "Haiku 5.5 · 0.0초"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(summaryCaption(c.model, c.route, c.seconds), c.caption);
    }
}

// A locale with a decimal comma must not turn 2.3초 into 2,3초.
TEST(SummaryCaptionTest, UsesADecimalPointWhateverTheLocale) {
    // Copied into a string because later setlocale calls may overwrite the storage the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        // A null result means the locale is not installed and leaves the current one in place, so
        // the next name can be tried.
        if (std::setlocale(LC_NUMERIC, locale) != nullptr) {
            switched = true;
            break;
        }
    }
    // Under a locale with a decimal point the test would pass without proving anything, so it is
    // skipped instead.
    if (!switched) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Built while the comma locale is active and checked only after the old one is back, so the
    // locale does not leak into later tests even when the check fails.
    const std::string caption = summaryCaption(SummaryModel::sonnet, SummaryRoute::credit, 2.34);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(caption, "Sonnet 5.5 · 2.3초");
}

TEST(ResultContentTest, TranscriptCarriesTheUnsummarizedNote) {
    const Outcome unpolished = Outcome::transcript(
        "안녕하세요", SummaryOutcome::of(SummaryOutcome::Kind::busy), SummaryProvider::chatGPT, true);
    EXPECT_EQ(resultContent(unpolished, ResultDelivery::pasted, linuxDesktop),
              ResultContent::delivered("안녕하세요", ResultDelivery::pasted,
                                       "ChatGPT에 닿지 못해 말한 그대로예요"));

    // Without a reason the note stays empty, and the failed copy shows in the delivery alone.
    const Outcome plain = Outcome::transcript("안녕하세요", std::nullopt, SummaryProvider::claude, false);
    EXPECT_EQ(resultContent(plain, ResultDelivery::notCopied, linuxDesktop),
              ResultContent::delivered("안녕하세요", ResultDelivery::notCopied, std::nullopt));
}

TEST(ResultContentTest, SummaryCarriesTheSummaryCaption) {
    const Outcome polished =
        Outcome::summary("다듬은 글입니다.", SummaryModel::sonnet, SummaryRoute::subscription, 2.34, true);
    // The note is the same text that summaryCaption gives for this model, route and time, with
    // 2.34 shown as 2.3.
    EXPECT_EQ(resultContent(polished, ResultDelivery::pastedAndSent, linuxDesktop),
              ResultContent::delivered("다듬은 글입니다.", ResultDelivery::pastedAndSent,
                                       "Sonnet 5.5 · 구독 · 2.3초"));
}

TEST(ResultContentTest, ProblemBecomesANoticeAndStartedHasNoContent) {
    const std::optional<ResultContent> notice =
        resultContent(Outcome::problem(Problem::nothingHeard), ResultDelivery::copied, linuxDesktop);
    // Has to be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->kind, ResultContent::Kind::notice);
    EXPECT_EQ(notice->text, "말소리가 들리지 않았어요. 다시 말해 주세요");
    EXPECT_EQ(notice->note, std::nullopt);

    // A started dictation has no result yet, so nothing is shown even though a delivery is passed
    // in.
    EXPECT_EQ(resultContent(Outcome::started(), ResultDelivery::copied, linuxDesktop), std::nullopt);
}

} // namespace
} // namespace wordlark
