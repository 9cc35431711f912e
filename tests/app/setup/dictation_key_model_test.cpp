#include "app/setup/dictation_key_model.h"
#include "support/fake_key_events.h"
#include "support/fake_log.h"
#include "support/fake_settings_store.h"
#include "support/fake_workspace.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using DictationKeyTexts::Row;
using DictationKeyTexts::Stage;

TEST(DictationKeyTextsTest, TheRowByStage) {
    const std::string refusedA =
        "A 키는 글을 쓸 때 누르는 키라서 고를 수 없어요. 오른쪽 Ctrl, Pause, F13처럼 "
        "쓰지 않는 키를 골라 주세요";
    const struct {
        const char* name;
        Stage stage;
        const char* key;
        bool seen;
        std::optional<std::string> answer;
        Row row;
    } cases[] = {
        {"no keyboard read",
         Stage::unreadable,
         "KEY_FN",
         false,
         std::nullopt,
         {"키보드를 읽을 수 없어서 키를 고를 수 없어요. 도움말에서 읽게 하는 방법을 보세요", true,
          "도움말 보기"}},
        {"no keyboard read, whatever was answered",
         Stage::unreadable,
         "KEY_FN",
         true,
         "KEY_A",
         {"키보드를 읽을 수 없어서 키를 고를 수 없어요. 도움말에서 읽게 하는 방법을 보세요", true,
          "도움말 보기"}},
        {"listening",
         Stage::listening,
         "KEY_FN",
         true,
         std::nullopt,
         {"말하기 키로 쓸 키를 한 번 눌러 주세요", false, "그만두기"}},
        {"fn never heard",
         Stage::idle,
         "KEY_FN",
         false,
         std::nullopt,
         {"fn을 눌러도 아무 일이 없으면 「바꾸기」를 누르고 다른 키를 골라 주세요", false, "바꾸기"}},
        {"another key never heard",
         Stage::idle,
         "KEY_PAUSE",
         false,
         std::nullopt,
         {"Pause 키를 눌러도 아무 일이 없으면 「바꾸기」를 누르고 다른 키를 골라 주세요", false, "바꾸기"}},
        {"fn heard",
         Stage::idle,
         "KEY_FN",
         true,
         std::nullopt,
         {"fn 키는 따로 하는 일이 없어서 말하기 키로 알맞아요", false, "바꾸기"}},
        {"a refused answer warns", Stage::idle, "KEY_FN", false, "KEY_A", {refusedA, true, "바꾸기"}},
        {"an accepted answer says its effect stays",
         Stage::idle,
         "KEY_HANGEUL",
         true,
         "KEY_HANGEUL",
         {"한/영 키는 누를 때마다 한글과 영문도 그대로 바꿔요. Wordlark는 듣기만 해요", false, "바꾸기"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DictationKeyTexts::row(c.stage, c.key, c.seen, c.answer), c.row) << c.name;
    }
}

// The key model over a monitor on a fake keyboard; presses counts the dictation's presses.
class DictationKeyModelTest : public ::testing::Test {
protected:
    DictationKeyModel& model() {
        if (!model_) {
            model_ = std::make_unique<DictationKeyModel>(monitor, settings, systemSettings, log);
        }
        return *model_;
    }

    void press(const std::string& key) {
        keyEvents.pressKey(key);
        keyEvents.releaseKey(key);
    }

    QVariant stored() const { return settings.values.value(QStringLiteral("hotkeyKey")); }

    fakes::FakeKeyEvents keyEvents;
    fakes::FakeLog log;
    fakes::FakeSettingsStore settings;
    fakes::FakeSystemSettings systemSettings;
    int presses = 0;
    FnKeyMonitor monitor{keyEvents, log, [this] {
                             ++presses;
                         }};

private:
    std::unique_ptr<DictationKeyModel> model_;
};

TEST_F(DictationKeyModelTest, AChosenKeyDictatesFromTheNextPressAndIsStored) {
    monitor.start();
    QSignalSpy changes(&model(), &DictationKeyModel::changed);
    EXPECT_EQ(model().key(), QStringLiteral("KEY_FN"));
    EXPECT_EQ(model().buttonTitle(), QStringLiteral("바꾸기"));

    model().act();
    EXPECT_TRUE(model().listening());
    EXPECT_EQ(model().buttonTitle(), QStringLiteral("그만두기"));
    press("KEY_RIGHTCTRL");

    EXPECT_FALSE(model().listening());
    EXPECT_EQ(model().key(), QStringLiteral("KEY_RIGHTCTRL"));
    EXPECT_EQ(model().capLabel(), QStringLiteral("오른쪽 Ctrl"));
    EXPECT_EQ(model().detail(),
              QStringLiteral("오른쪽 Ctrl 키는 따로 하는 일이 없어서 말하기 키로 알맞아요"));
    EXPECT_FALSE(model().warning());
    EXPECT_TRUE(model().seen());
    EXPECT_EQ(stored(), QVariant(QStringLiteral("KEY_RIGHTCTRL")));
    EXPECT_EQ(keyEvents.fnKey, "KEY_RIGHTCTRL");
    EXPECT_EQ(presses, 0) << "the answer itself dictates nothing";
    EXPECT_GE(changes.count(), 2);

    press("KEY_RIGHTCTRL");
    EXPECT_EQ(presses, 1);
    press("KEY_FN");
    EXPECT_EQ(presses, 1) << "fn is an ordinary key now";
}

TEST_F(DictationKeyModelTest, ARefusedKeyLeavesTheKeyAsItWasAndSaysWhy) {
    monitor.start();
    model().act();
    press("KEY_SPACE");

    EXPECT_FALSE(model().listening());
    EXPECT_EQ(model().key(), QStringLiteral("KEY_FN"));
    EXPECT_TRUE(model().warning());
    EXPECT_EQ(model().detail(),
              QStringLiteral("스페이스 키는 글을 쓸 때 누르는 키라서 고를 수 없어요. 오른쪽 "
                             "Ctrl, Pause, F13처럼 쓰지 않는 키를 골라 주세요"));
    EXPECT_FALSE(stored().isValid());
    EXPECT_EQ(keyEvents.fnKey, "KEY_FN");

    // Asking again forgets the refusal.
    model().act();
    EXPECT_FALSE(model().warning());
    EXPECT_EQ(model().detail(), QStringLiteral("말하기 키로 쓸 키를 한 번 눌러 주세요"));
}

TEST_F(DictationKeyModelTest, TheKeyInUsePressedWhileListeningIsAnAnswerNotADictation) {
    monitor.start();
    model().act();
    press("KEY_FN");

    EXPECT_EQ(presses, 0);
    EXPECT_EQ(model().key(), QStringLiteral("KEY_FN"));
    EXPECT_TRUE(model().seen());
    press("KEY_FN");
    EXPECT_EQ(presses, 1);
}

TEST_F(DictationKeyModelTest, StoppingTheListeningKeepsTheKey) {
    monitor.start();
    model().act();
    model().act();

    EXPECT_FALSE(model().listening());
    EXPECT_FALSE(keyEvents.waitingForKey());
    press("KEY_PAUSE");
    EXPECT_EQ(model().key(), QStringLiteral("KEY_FN"));
    EXPECT_FALSE(stored().isValid());
}

TEST_F(DictationKeyModelTest, WithoutAKeyboardTheButtonLeadsToTheHelp) {
    keyEvents.available = false;
    monitor.start();

    EXPECT_FALSE(model().readable());
    EXPECT_TRUE(model().warning());
    EXPECT_EQ(model().buttonTitle(), QStringLiteral("도움말 보기"));
    model().act();
    EXPECT_FALSE(model().listening());
    ASSERT_EQ(systemSettings.opened.size(), 1U);
    EXPECT_EQ(systemSettings.opened.front().toString().toStdString(), SystemSettingsAddress::inputMonitoring);

    // Allowed later: watching starts and the row offers the choice.
    keyEvents.available = true;
    QSignalSpy changes(&model(), &DictationKeyModel::changed);
    monitor.start();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(model().readable());
    EXPECT_EQ(model().buttonTitle(), QStringLiteral("바꾸기"));
}

TEST_F(DictationKeyModelTest, TheStoredKeyIsAppliedAndAnUnknownOneFallsBackToFn) {
    struct Case {
        const char* stored;
        const char* key;
    };
    for (const Case& c : {Case{"KEY_F13", "KEY_F13"}, Case{"nonsense", "KEY_FN"}}) {
        SCOPED_TRACE(c.stored);
        fakes::FakeKeyEvents events;
        fakes::FakeSettingsStore store;
        store.values["hotkeyKey"] = QString::fromLatin1(c.stored);
        FnKeyMonitor keys(events, log, [] {});
        const DictationKeyModel key(keys, store, systemSettings, log);
        EXPECT_EQ(key.keyName(), c.key);
        EXPECT_EQ(events.fnKey, c.key);
    }
}

TEST_F(DictationKeyModelTest, HearingTheKeyMarksItSeenOnce) {
    monitor.start();
    EXPECT_FALSE(model().seen());
    QSignalSpy changes(&model(), &DictationKeyModel::changed);
    keyEvents.touchFn();
    keyEvents.touchFn();
    EXPECT_TRUE(model().seen());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model().detail(), QStringLiteral("fn 키는 따로 하는 일이 없어서 말하기 키로 알맞아요"));
}

} // namespace
} // namespace wordlark
