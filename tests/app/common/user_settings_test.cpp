/*
 * Checks how typed settings are read from and written to a key and value store. A getter accepts a
 * stored value only if its type and content fit and otherwise gives the default, while setters
 * write the stored form, such as a sorted list or a text for an enum. Tests with the fake store
 * put raw values straight into its map to reach cases the setters do not produce. One test goes
 * through the real file with two stores in turn, to show that values and types survive a restart.
 */
#include "app/common/user_settings.h"
#include "support/fake_log.h"
#include "support/fake_settings_store.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using fakes::FakeSettingsStore;

// In sorted order, the same order in which setSubmitApps() stores a list.
const std::vector<std::string> defaultApps = {"com.anthropic.claudefordesktop", "com.openai.chat",
                                              "com.openai.codex"};

TEST(UserSettings, DefaultsWhenNothingIsStored) {
    FakeSettingsStore store;
    const UserSettings settings(store);
    EXPECT_FALSE(settings.onboardingFinished());
    EXPECT_FALSE(settings.autoPaste());
    EXPECT_TRUE(settings.terminalPaste());
    EXPECT_EQ(settings.submitApps(), defaultApps);
    EXPECT_EQ(settings.summarySettings(), SummarySettings::defaults);
    EXPECT_TRUE(settings.summaryOn());
    EXPECT_EQ(settings.summaryModel(), SummaryModel::sonnet);
    EXPECT_EQ(settings.summaryBilling(), SummaryBilling::creditThenSubscription);
    EXPECT_EQ(settings.audioInputID(), std::nullopt);
    EXPECT_EQ(settings.hotkeyKey(), "KEY_FN");
    EXPECT_EQ(settings.speechModel(), "large-v3-turbo-q5_0");
    EXPECT_EQ(settings.speechModelKeepMinutes(), 10);
    EXPECT_EQ(settings.whisperCommand(), std::nullopt);
    // Asked after all the reads above, so this also shows that reading a default does not write it
    // into the store.
    EXPECT_FALSE(hasStoredPolishingSettings(store));
}

TEST(UserSettings, SpeechModelSettings) {
    FakeSettingsStore store;
    // This one object stays in use while the store changes underneath, so each getter has to look
    // the value up anew and may not keep it from construction.
    const UserSettings settings(store);
    struct Case {
        QVariant minutes;
        int read;
    };
    // Whole numbers from 0 to 1440 are taken, both ends included. 1441 and -1 fall back to 10 and
    // are not moved to the nearest limit. 15.0 counts as whole although it is a double, 2.5 does
    // not, and a number stored as text is refused.
    const Case cases[] = {
        {0, 0},   {30, 30},  {1440, 1440}, {1441, 10},
        {-1, 10}, {2.5, 10}, {15.0, 15},   {QStringLiteral("5"), 10},
    };
    for (const Case& c : cases) {
        store.values["speechModelKeepMinutes"] = c.minutes;
        EXPECT_EQ(settings.speechModelKeepMinutes(), c.read) << c.minutes.toString().toStdString();
    }

    store.values["whisperCommand"] = QStringLiteral("whisper-cli");
    // A bare command name reads as if nothing were set; the full path below is accepted.
    EXPECT_EQ(settings.whisperCommand(), std::nullopt);
    store.values["whisperCommand"] = QStringLiteral("/opt/whisper/bin/whisper-cli");
    EXPECT_EQ(settings.whisperCommand(), "/opt/whisper/bin/whisper-cli");

    UserSettings(store).setSpeechModel("small");
    EXPECT_EQ(settings.speechModel(), "small");
}

// A value of the wrong type or an unknown text reads as the default, as if nothing were stored.
TEST(UserSettings, WrongTypesAndUnknownTextsReadAsTheDefault) {
    FakeSettingsStore store;
    // For the switches, each value would turn into the opposite of the default if QVariant were
    // allowed to convert it: the text "true" where false is expected, 0 where true is expected. A
    // getter that converts without checking the type would therefore fail.
    store.values = {
        {"onboardingFinished", QStringLiteral("true")},
        {"autoPaste", 1},
        {"terminalPaste", QStringLiteral("false")},
        {"summaryOn", 0},
        {"summaryModel", QStringLiteral("gpt-5")},
        {"summaryBilling", true},
        {"submitApps", QStringLiteral("com.openai.chat")},
        {"audioInputID", 5},
        {"hotkeyKey", 97},
    };
    const UserSettings settings(store);
    EXPECT_FALSE(settings.onboardingFinished());
    EXPECT_FALSE(settings.autoPaste());
    EXPECT_TRUE(settings.terminalPaste());
    EXPECT_TRUE(settings.summaryOn());
    EXPECT_EQ(settings.summaryModel(), SummaryModel::sonnet);
    EXPECT_EQ(settings.summaryBilling(), SummaryBilling::creditThenSubscription);
    EXPECT_EQ(settings.submitApps(), defaultApps);
    EXPECT_EQ(settings.audioInputID(), std::nullopt);
    EXPECT_EQ(settings.hotkeyKey(), "KEY_FN");
    store.values["hotkeyKey"] = QStringLiteral("KEY_RIGHTCTRL");
    EXPECT_EQ(settings.hotkeyKey(), "KEY_RIGHTCTRL");

    store.values["summaryBilling"] = QStringLiteral("monthly");
    // One element that is no text rejects the whole list. The valid entry beside it is not kept on
    // its own.
    store.values["submitApps"] = QVariantList{QStringLiteral("com.openai.chat"), 3};
    EXPECT_EQ(settings.summaryBilling(), SummaryBilling::creditThenSubscription);
    EXPECT_EQ(settings.submitApps(), defaultApps);
}

// An empty list is a choice of no apps, so it must be told apart from a missing key, which gives
// the default apps.
TEST(UserSettings, AStoredEmptyListIsNotTheDefault) {
    FakeSettingsStore store;
    store.values["submitApps"] = QVariantList{};
    EXPECT_EQ(UserSettings(store).submitApps(), std::vector<std::string>{});
}

// Through the real file, so that the types survive a new run.
TEST(UserSettings, RoundTripsThroughTheSettingsFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.json"));
    // Declared before the stores that are given it, so it outlives them both.
    fakes::FakeLog log;
    {
        // This store is gone at the end of the block, so what the second one reads can come only
        // from the file.
        const auto store = makeSettingsStore(path, log);
        UserSettings settings(*store);
        // Every value set here differs from its default. A setting that was lost on the way would
        // read as the default and fail, not pass by chance.
        settings.setOnboardingFinished(true);
        settings.setAutoPaste(true);
        settings.setTerminalPaste(false);
        settings.setSubmitApps({"com.openai.codex", "a.b", "com.mitchellh.ghostty"});
        settings.setSummaryOn(false);
        settings.setSummaryModel(SummaryModel::gpt6Luna);
        settings.setSummaryBilling(SummaryBilling::subscriptionOnly);
        settings.setAudioInputID("BuiltInMicrophoneDevice");
    }
    const auto store = makeSettingsStore(path, log);
    const UserSettings settings(*store);
    EXPECT_TRUE(settings.onboardingFinished());
    EXPECT_TRUE(settings.autoPaste());
    EXPECT_FALSE(settings.terminalPaste());
    EXPECT_EQ(settings.submitApps(),
              (std::vector<std::string>{"a.b", "com.mitchellh.ghostty", "com.openai.codex"}));
    EXPECT_EQ(settings.summarySettings(),
              (SummarySettings{false, SummaryBilling::subscriptionOnly, SummaryModel::gpt6Luna}));
    EXPECT_EQ(settings.audioInputID(), "BuiltInMicrophoneDevice");

    // The stored forms other readers rely on.
    EXPECT_EQ(store->value(QStringLiteral("summaryModel")), QVariant(QStringLiteral("gpt-6-luna")));
    EXPECT_EQ(store->value(QStringLiteral("summaryBilling")), QVariant(QStringLiteral("subscriptionOnly")));
    // The list was set in another order and is already sorted in the store, so the sorting happens
    // on writing.
    EXPECT_EQ(store->value(QStringLiteral("submitApps")).toStringList(),
              (QStringList{QStringLiteral("a.b"), QStringLiteral("com.mitchellh.ghostty"),
                           QStringLiteral("com.openai.codex")}));
}

TEST(UserSettings, NoInputChoiceRemovesTheKey) {
    FakeSettingsStore store;
    UserSettings settings(store);
    settings.setAudioInputID("mic");
    EXPECT_TRUE(store.contains(QStringLiteral("audioInputID")));
    // No choice is stored as a missing key, not as an empty value, so contains() turns false
    // again.
    settings.setAudioInputID(std::nullopt);
    EXPECT_FALSE(store.contains(QStringLiteral("audioInputID")));
    EXPECT_EQ(settings.audioInputID(), std::nullopt);
}

TEST(UserSettings, AnyStoredPolishingSettingCountsWhateverItsValue) {
    for (const char* key : {"summaryModel", "summaryBilling", "summaryOn"}) {
        // A new store for each key shows that any one of them is enough by itself.
        FakeSettingsStore store;
        // This text is no usable value for any of the three keys, and the getters would give the
        // default. What counts here is only that the key is present.
        store.values[QString::fromLatin1(key)] = QStringLiteral("unknown");
        EXPECT_TRUE(hasStoredPolishingSettings(store)) << key;
    }
    FakeSettingsStore other;
    // Other settings, even several of them, do not count as polishing settings.
    other.values = {{"autoPaste", true}, {"onboardingFinished", true}, {"audioInputID", QStringLiteral("x")}};
    EXPECT_FALSE(hasStoredPolishingSettings(other));
}

} // namespace
} // namespace wordlark
