/*
 * Checks how the outcome of a dictation reaches the island: a start clears the old card and shows
 * the panel, a finished text is delivered and then shown with how the delivery went, and a problem
 * becomes a notice. The fixture builds the real panel and delivery over fakes and joins them in
 * `present`, which most tests call by hand. One test registers it as a listener and runs a whole
 * dictation. Keystrokes are recorded by the accessibility fake, and the delivery's pause can be
 * held to look at the state between paste and Enter.
 */
#include "shell/present_outcome.h"
#include "support/fake_permissions.h"
#include "support/fake_screens.h"
#include "views/model_set.h"
#include "views/views.h"

#include <QCoreApplication>
#include <QPromise>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>

namespace wordlark {
namespace {

using Posted = fakes::FakeAccessibility::Posted;

constexpr std::int32_t claudePid = 4242;
// The two keystrokes a delivery can post, in the form the accessibility fake records them.
const Posted paste{MacKey::v, KeyFlags::command};
const Posted enter{MacKey::returnKey, KeyFlags::none};

// A dictation started in Claude, where everything is in place for pasting with Enter after polished text.
class PresentOutcomeTest : public testing::Test {
protected:
    // The frontmost application and the settings are in place before the key press, so the
    // dictation starts in Claude. Each test therefore begins with a dictation running, and the
    // next press ends it.
    PresentOutcomeTest() {
        Views::prepare(engine);
        models.workspace.frontmost = FrontmostApplication{claudePid, "com.anthropic.claudefordesktop"};
        models.settings.values.insert(QStringLiteral("autoPaste"), true);
        models.accessibility.trusted = true;
        models.pressFn();
    }

    // Delivers through the fakes; with `holdDelivery` the paste waits for `releaseDelivery()`.
    QCoro::Task<bool> toTerminal(std::string, bool) { co_return false; }
    // Without `holdDelivery` this finishes without suspending, so the delivery goes straight on to
    // its next step.
    QCoro::Task<void> pause(std::chrono::milliseconds) {
        if (holdDelivery) {
            // A new promise for each pause, since a finished one can't be waited on again.
            held = std::make_unique<QPromise<void>>();
            held->start();
            co_await held->future();
        }
    }
    void releaseDelivery() {
        // Finishing the promise only queues the wake-up; the events have to be processed for the
        // waiting delivery to go on before this returns.
        held->finish();
        QCoreApplication::processEvents();
    }

    // The order of the members matters: the panel takes the models, screens and engine, and
    // `present` takes the panel and the delivery, so each comes after what it uses.
    fakes::ModelSet models;
    fakes::FakeScreens screens;
    QQmlEngine engine;
    IslandPanel panel{*models.recording, *models.island, screens, engine};
    bool holdDelivery = false;
    std::unique_ptr<QPromise<void>> held;
    Delivery delivery{models.settings,
                      models.workspace,
                      models.accessibility,
                      models.log,
                      [this](std::string text, bool submit) { return toTerminal(std::move(text), submit); },
                      [this](std::chrono::milliseconds pause) {
                          // The parameter hides the method of the same name, hence `this->`.
                          return this->pause(pause);
                      }};
    std::function<void(const Outcome&)> present =
        presentOutcome(*models.recording, *models.island, panel, delivery);
};

TEST_F(PresentOutcomeTest, StartedClearsTheCardAndShowsTheIsland) {
    // A card with its countdown running, so that the start has both to clear.
    models.island->setResult(ResultContent::notice("받아 적지 못했어요. 다시 말해 주세요"));
    models.island->scheduleDismissal();

    models.pressFn();
    present(Outcome::started());
    EXPECT_FALSE(models.island->hasResult());
    EXPECT_FALSE(models.island->isDismissalScheduled());
    ASSERT_NE(panel.window(), nullptr);
    EXPECT_TRUE(panel.window()->isVisible());
}

TEST_F(PresentOutcomeTest, AFinishedTextIsDeliveredThenShownOnACardThatWillGo) {
    struct Case {
        const char* name;
        Outcome outcome;
        std::vector<Posted> posted;
        ResultContent card;
    };
    // Only a summary is followed by Enter; a transcript is pasted alone. The seconds are shown to
    // one decimal, 2.34 as 2.3, and the route is named for the subscription but not for credit.
    // With the last argument false the text is no longer on the clipboard, so no key is posted and
    // the card says it was not copied.
    const Case cases[] = {
        {"transcript: pasted, never followed by Enter",
         Outcome::transcript("회의는 세 시", SummaryOutcome::of(SummaryOutcome::Kind::outOfCredit),
                             SummaryProvider::claude, true),
         {paste},
         ResultContent::delivered("회의는 세 시", ResultDelivery::pasted, "크레딧이 모자라 말한 그대로예요")},
        {"summary: pasted and sent",
         Outcome::summary("회의는 3시예요.", SummaryModel::sonnet, SummaryRoute::subscription, 2.34, true),
         {paste, enter},
         ResultContent::delivered("회의는 3시예요.", ResultDelivery::pastedAndSent,
                                  "Sonnet 5.5 · 구독 · 2.3초")},
        {"summary no longer on the clipboard: nothing pasted",
         Outcome::summary("회의는 3시예요.", SummaryModel::haiku, SummaryRoute::credit, 0.8, false),
         {},
         ResultContent::delivered("회의는 3시예요.", ResultDelivery::notCopied, "Haiku 5.5 · 0.8초")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are emptied each round; a card left from the previous case would end the wait below
        // at once.
        models.accessibility.posted.clear();
        models.island->dismiss();

        present(c.outcome);
        ASSERT_TRUE(QTest::qWaitFor([&] { return models.island->hasResult(); }, 2000));
        EXPECT_EQ(models.accessibility.posted, c.posted);
        EXPECT_EQ(*models.island->result(), c.card);
        EXPECT_TRUE(models.island->isDismissalScheduled());
    }
}

TEST_F(PresentOutcomeTest, TheCardWaitsForTheDeliveryEvenPastTheDictationsEnd) {
    holdDelivery = true;
    present(Outcome::summary("회의는 3시예요.", SummaryModel::sonnet, SummaryRoute::credit, 1, true));
    ASSERT_TRUE(held) << "the delivery pauses before Enter";
    // The paste is already out and the delivery is held in the pause before Enter, so there is no
    // result to show yet.
    EXPECT_EQ(models.accessibility.posted, std::vector<Posted>{paste});
    EXPECT_FALSE(models.island->hasResult());

    // The dictation ends meanwhile.
    models.pressFn();
    ASSERT_EQ(models.recording->phase(), RecordingPhase::idle);
    EXPECT_FALSE(models.island->hasResult());

    // The delivery goes on although the recording is idle by now: Enter is posted and the card
    // says so.
    releaseDelivery();
    ASSERT_TRUE(models.island->hasResult());
    EXPECT_EQ(models.island->result()->delivery, ResultDelivery::pastedAndSent);
    EXPECT_EQ(models.accessibility.posted, (std::vector<Posted>{paste, enter}));
}

TEST_F(PresentOutcomeTest, AProblemBecomesANoticeThatReplacesTheCardAndRestartsTheCountdown) {
    present(Outcome::problem(Problem::nothingHeard));
    // A problem needs no delivery, so its notice is there as soon as `present` returns.
    EXPECT_EQ(*models.island->result(), ResultContent::notice("말소리가 들리지 않았어요. 다시 말해 주세요"));
    EXPECT_TRUE(models.island->isDismissalScheduled());

    present(Outcome::problem(Problem::transcriptionFailed));
    EXPECT_EQ(*models.island->result(), ResultContent::notice("받아 적지 못했어요. 다시 말해 주세요"));
    EXPECT_TRUE(models.island->isDismissalScheduled());
    EXPECT_TRUE(models.accessibility.posted.empty()) << "a notice delivers nothing";
}

TEST_F(PresentOutcomeTest, ACardUnderThePointerIsNotScheduledToGo) {
    models.island->setHovering(true);
    present(Outcome::problem(Problem::nothingHeard));
    EXPECT_TRUE(models.island->hasResult());
    EXPECT_FALSE(models.island->isDismissalScheduled());

    present(Outcome::transcript("회의는 세 시", std::nullopt, SummaryProvider::claude, true));
    // Waits for the text and not for `hasResult()`, which the notice still on the island already
    // satisfies.
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.island->result()->text == "회의는 세 시"; }, 2000));
    EXPECT_EQ(models.accessibility.posted, std::vector<Posted>{paste}) << "the delivery still runs";
    EXPECT_FALSE(models.island->isDismissalScheduled());

    // The pointer leaving is what starts the countdown that was held back.
    models.island->setHovering(false);
    EXPECT_TRUE(models.island->isDismissalScheduled());
}

TEST_F(PresentOutcomeTest, AWholeDictationEndsOnTheIsland) {
    // Ends the fixture's dictation before the listener is set, so that its outcome doesn't reach
    // the island.
    models.pressFn();
    ASSERT_EQ(models.recording->phase(), RecordingPhase::idle);
    models.recording->outcomeListeners = {present};
    models.island->setResult(ResultContent::notice("받아 적지 못했어요. 다시 말해 주세요"));

    models.pressFn();
    ASSERT_EQ(models.recording->phase(), RecordingPhase::recording);
    EXPECT_FALSE(models.island->hasResult()) << "the start clears the old card";
    ASSERT_NE(panel.window(), nullptr);
    EXPECT_TRUE(panel.window()->isVisible()) << "the start shows the island";

    // The clock is a fake; without this step the dictation would start and end at the same
    // instant.
    models.now += std::chrono::seconds(3);
    models.pressFn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return models.island->hasResult(); }, 2000));
    EXPECT_EQ(models.island->result()->text, models.polishing.text);
    EXPECT_EQ(models.island->result()->delivery, ResultDelivery::pastedAndSent);
    EXPECT_TRUE(models.island->isDismissalScheduled());
}

// The card on the island stays as it was: a problem would replace it and a start would clear it.
TEST_F(PresentOutcomeTest, OnceTheRecordingModelIsGoneOutcomesChangeNothing) {
    const std::string shown = "받아 적지 못했어요. 다시 말해 주세요";
    models.island->setResult(ResultContent::notice(shown));
    // The key's model listens to the recording's key monitor, and the onboarding holds the key's model:
    // both go first.
    models.onboarding.reset();
    models.dictationKey.reset();
    models.recording.reset();
    present(Outcome::problem(Problem::nothingHeard));
    present(Outcome::transcript("회의는 세 시", std::nullopt, SummaryProvider::claude, true));
    present(Outcome::started());
    // Gives any work the calls may have queued a chance to run, so that a late change would show
    // below.
    QCoreApplication::processEvents();
    ASSERT_TRUE(models.island->hasResult());
    EXPECT_EQ(models.island->result()->text, shown);
    EXPECT_TRUE(models.accessibility.posted.empty());
}

} // namespace
} // namespace wordlark
