/*
 * Checks how a finished text is delivered: whether it may be pasted, whether the terminal route is
 * taken, and whether Enter follows. PasteRules picks between pasting, only copying and needing
 * permission, while TerminalPasteRules and SubmitRule look at the front app's identifier and the
 * submit flag. DeliverySettings turns stored values, which may be absent or of the wrong type,
 * into the flags and the app list that these rules take. Some tests feed its answers straight into
 * a rule, so a changed default shows up there too.
 */
#include "paste/delivery_settings.h"
#include "paste/paste_rule.h"
#include "paste/submit_rule.h"
#include "paste/terminal_paste_rule.h"
#include "platform/app_identifier.h"

#include <functional>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Apps = std::vector<std::string>;

// ---- Terminal rule ----

struct TerminalCase {
    const char* label;
    bool enabled;
    std::optional<std::string> bundleIdentifier;
    bool submit;
    // Empty means the terminal route does not apply; otherwise submit chooses between the two ways
    // of pasting.
    std::optional<TerminalPasteRule> expected;
};

TEST(TerminalPasteRuleTest, DecidesByTheSettingTheFrontAppAndSubmit) {
    const std::vector<TerminalCase> cases = {
        {"Ghostty, polished", true, "com.mitchellh.ghostty", true, TerminalPasteRule::pasteAndSubmit},
        {"Ghostty, unpolished", true, "com.mitchellh.ghostty", false, TerminalPasteRule::pasteOnly},
        {"Terminal, polished", true, "com.apple.Terminal", true, TerminalPasteRule::pasteAndSubmit},
        {"Terminal, unpolished", true, "com.apple.Terminal", false, TerminalPasteRule::pasteOnly},
        {"iTerm2, polished", true, "com.googlecode.iterm2", true, TerminalPasteRule::pasteAndSubmit},
        {"iTerm2, unpolished", true, "com.googlecode.iterm2", false, TerminalPasteRule::pasteOnly},
        {"setting off", false, "com.apple.Terminal", true, std::nullopt},
        {"setting off, unpolished", false, "com.googlecode.iterm2", false, std::nullopt},
        {"no bundle identifier", true, std::nullopt, true, std::nullopt},
        {"not a terminal", true, "com.openai.chat", true, std::nullopt},
        {"empty identifier", true, "", false, std::nullopt},
        {"case differs: Terminal", true, "com.apple.terminal", true, std::nullopt},
        {"case differs: iTerm2", true, "com.googlecode.iTerm2", true, std::nullopt},
        {"case differs: Ghostty", true, "com.mitchellh.Ghostty", false, std::nullopt},
        {"prefix of a terminal", true, "com.apple.Term", true, std::nullopt},
        {"terminal with a suffix", true, "com.apple.Terminal.helper", true, std::nullopt},
        {"GNOME Terminal by its application id", true, "org.gnome.Terminal", true,
         TerminalPasteRule::pasteAndSubmit},
        {"GNOME Terminal by its window class", true, "Gnome-terminal", false, TerminalPasteRule::pasteOnly},
        {"GNOME Console", true, "org.gnome.Console", false, TerminalPasteRule::pasteOnly},
        {"Konsole", true, "konsole", true, TerminalPasteRule::pasteAndSubmit},
        {"kitty", true, "kitty", false, TerminalPasteRule::pasteOnly},
        {"Alacritty", true, "Alacritty", true, TerminalPasteRule::pasteAndSubmit},
        {"foot", true, "foot", false, TerminalPasteRule::pasteOnly},
        {"WezTerm", true, "org.wezfurlong.wezterm", true, TerminalPasteRule::pasteAndSubmit},
        {"Tilix", true, "com.gexperts.Tilix", false, TerminalPasteRule::pasteOnly},
        {"xterm", true, "XTerm", true, TerminalPasteRule::pasteAndSubmit},
        {"a Linux terminal, setting off", false, "kitty", true, std::nullopt},
        {"case differs: Alacritty", true, "alacritty", true, std::nullopt},
        {"an editor's window class", true, "Gedit", true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalPasteRules::rule(c.enabled, c.bundleIdentifier, c.submit), c.expected) << c.label;
    }
}

// ---- Submit rule ----

struct SubmitCase {
    const char* label;
    bool pasted;
    bool submit;
    std::optional<std::string> bundleIdentifier;
    Apps apps;
    // Accessibility role of the focused element, empty when it could not be read.
    std::optional<std::string> role;
    bool expected;
};

// Four things must hold: the paste was posted, submit was asked for, the app is in the list, and
// the role is not one that rules out a text target. The last check works by exclusion, so a
// missing, empty or unfamiliar role still gets Enter. Case counts, which is why axbutton passes
// here although AXButton is refused in the next test.
TEST(SubmitRuleTest, SendsEnterOnlyAfterAPolishedPasteIntoAListedTextTarget) {
    // Nothing is stored, so this is the built-in list. A row with its own list is judged by that
    // list alone, not by both together.
    const Apps defaults = DeliverySettings::submitApps(std::nullopt);
    const std::vector<SubmitCase> cases = {
        {"Claude, text area", true, true, "com.anthropic.claudefordesktop", defaults, "AXTextArea", true},
        {"ChatGPT, text field", true, true, "com.openai.chat", defaults, "AXTextField", true},
        {"Codex, no role readable", true, true, "com.openai.codex", defaults, std::nullopt, true},
        {"unpolished transcript", true, false, "com.anthropic.claudefordesktop", defaults, "AXTextArea",
         false},
        {"paste not posted", false, true, "com.anthropic.claudefordesktop", defaults, "AXTextArea", false},
        {"no bundle identifier", true, true, std::nullopt, defaults, "AXTextArea", false},
        {"app not listed", true, true, "com.apple.Safari", defaults, "AXTextArea", false},
        {"empty list", true, true, "com.anthropic.claudefordesktop", {}, "AXTextArea", false},
        {"empty list, no role", true, true, "com.openai.chat", {}, std::nullopt, false},
        {"own list", true, true, "com.apple.Notes", {"com.apple.Notes"}, "AXTextArea", true},
        {"own list replaces defaults",
         true,
         true,
         "com.openai.chat",
         {"com.apple.Notes"},
         std::nullopt,
         false},
        {"app case differs", true, true, "com.OpenAI.chat", defaults, "AXTextArea", false},
        {"unknown role", true, true, "com.openai.chat", defaults, "AXWebArea", true},
        {"role case differs", true, true, "com.openai.chat", defaults, "axbutton", true},
        {"empty role", true, true, "com.openai.chat", defaults, "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SubmitRule::shouldSubmit(c.pasted, c.submit, c.bundleIdentifier, c.apps, c.role),
                  c.expected)
            << c.label;
    }
}

// Paste, submit and app are all in order here, so the role alone turns the answer to false.
TEST(SubmitRuleTest, NoEnterWhenTheFocusIsNotATextTarget) {
    const Apps apps = {"com.anthropic.claudefordesktop"};
    for (const char* role :
         {"AXButton", "AXCheckBox", "AXRadioButton", "AXMenuItem", "AXMenuButton", "AXLink", "AXImage",
          "AXPopUpButton", "AXSlider", "AXTabGroup", "AXDisclosureTriangle"}) {
        EXPECT_FALSE(SubmitRule::shouldSubmit(true, true, "com.anthropic.claudefordesktop", apps, role))
            << role;
    }
}

// ---- Paste rule ----

// Everything in place for a paste: the user is still in the app they started speaking in.
PasteRules::Inputs pastable() {
    // Gives PasteRule::paste as it stands, so a case that changes one input shows what that input
    // decides. Both optional apps are filled, which the changes below rely on when they reach
    // through them with an arrow.
    return {
        .startedInApp = PasteRules::FrontmostApp{412, "com.anthropic.claudefordesktop"},
        .frontmost = PasteRules::FrontmostApp{412, "com.anthropic.claudefordesktop"},
        .copied = true,
        .ownIdentifier = std::string(appIdentifier),
        .autoPaste = true,
        .trusted = true,
    };
}

struct PasteCase {
    const char* label;
    std::function<void(PasteRules::Inputs&)> change;
    PasteRule expected;
};

// Missing permission is reported only when the other conditions would allow a paste. Untrusted
// alone gives needsPermission, but untrusted together with switched apps or with autoPaste off
// gives copyOnly, because permission would not change the outcome.
TEST(PasteRuleTest, PastesOnlyIntoTheAppWhereSpeakingStarted) {
    const std::vector<PasteCase> cases = {
        {"everything in place", [](auto&) {}, PasteRule::paste},
        {"not trusted", [](auto& in) { in.trusted = false; }, PasteRule::needsPermission},
        {"switched apps", [](auto& in) { in.frontmost->processIdentifier = 77; }, PasteRule::copyOnly},
        {"switched apps, not trusted",
         [](auto& in) {
             in.frontmost->processIdentifier = 77;
             in.trusted = false;
         },
         PasteRule::copyOnly},
        {"start app unknown", [](auto& in) { in.startedInApp.reset(); }, PasteRule::copyOnly},
        {"no app in front", [](auto& in) { in.frontmost.reset(); }, PasteRule::copyOnly},
        {"clipboard changed", [](auto& in) { in.copied = false; }, PasteRule::copyOnly},
        {"autoPaste off", [](auto& in) { in.autoPaste = false; }, PasteRule::copyOnly},
        {"autoPaste off, not trusted",
         [](auto& in) {
             in.autoPaste = false;
             in.trusted = false;
         },
         PasteRule::copyOnly},
        {"this program in front",
         [](auto& in) { in.frontmost->bundleIdentifier = std::string(appIdentifier); }, PasteRule::copyOnly},
        {"both identifiers absent",
         [](auto& in) {
             // Two absent identifiers are treated as this program being in front, so nothing is
             // pasted even though the process numbers agree. With just one of them absent, as in
             // the next two cases, the paste goes ahead.
             in.frontmost->bundleIdentifier.reset();
             in.ownIdentifier.reset();
         },
         PasteRule::copyOnly},
        {"front app unidentified", [](auto& in) { in.frontmost->bundleIdentifier.reset(); },
         PasteRule::paste},
        {"own identifier unknown", [](auto& in) { in.ownIdentifier.reset(); }, PasteRule::paste},
        {"own identifier differs only in case",
         [](auto& in) { in.frontmost->bundleIdentifier = "app.wordlark.wordlark"; }, PasteRule::paste},
        {"another window of the same process", [](auto& in) { in.frontmost->bundleIdentifier = "other"; },
         PasteRule::paste},
        // Where the desktop names no processes (a Wayland compositor's toplevel list), the identifier tells.
        {"no processes named, same identifier",
         [](auto& in) {
             // With both process numbers gone the comparison falls back to the bundle identifier,
             // which is equal on both sides here.
             in.frontmost->processIdentifier.reset();
             in.startedInApp->processIdentifier.reset();
         },
         PasteRule::paste},
        {"no processes named, switched apps",
         [](auto& in) {
             in.frontmost->processIdentifier.reset();
             in.startedInApp->processIdentifier.reset();
             // The fallback now finds two different identifiers. While process numbers exist they
             // outrank it: the case above with identifier "other" and process 412 still pastes.
             in.frontmost->bundleIdentifier = "org.gnome.TextEditor";
         },
         PasteRule::copyOnly},
        {"no processes named, not trusted",
         [](auto& in) {
             in.frontmost->processIdentifier.reset();
             in.startedInApp->processIdentifier.reset();
             in.trusted = false;
         },
         PasteRule::needsPermission},
        {"no processes nor identifiers named",
         [](auto& in) {
             // Both apps are present but nothing identifies them, and two unknowns do not count as
             // the same app.
             in.frontmost = PasteRules::FrontmostApp{};
             in.startedInApp = PasteRules::FrontmostApp{};
         },
         PasteRule::copyOnly},
        {"front names no process, start did", [](auto& in) { in.frontmost->processIdentifier.reset(); },
         PasteRule::copyOnly},
        {"front names a process, start did not", [](auto& in) { in.startedInApp->processIdentifier.reset(); },
         PasteRule::copyOnly},
    };
    for (const auto& c : cases) {
        // Each case gets new inputs, so one change cannot leak into the next.
        auto inputs = pastable();
        c.change(inputs);
        EXPECT_EQ(PasteRules::rule(inputs), c.expected) << c.label;
    }
}

// autoPaste is off by default, and that alone turns an otherwise complete paste into a copy.
TEST(PasteRuleTest, AutoPasteNeverStoredLeavesTheTextOnTheClipboard) {
    auto inputs = pastable();
    inputs.autoPaste = DeliverySettings::autoPaste(std::nullopt);
    EXPECT_EQ(PasteRules::rule(inputs), PasteRule::copyOnly);
}

// ---- Settings as stored ----

struct FlagCase {
    const char* label;
    StoredSetting stored;
    bool terminalPaste;
    bool autoPaste;
};

// A value of another type is ignored, not converted: the text "false" leaves terminalPaste at its
// default true, and the text "true" leaves autoPaste at its default false.
TEST(DeliverySettingsTest, EachFlagAppliesItsOwnDefault) {
    const std::vector<FlagCase> cases = {
        {"never stored", std::nullopt, true, false},
        {"stored true", true, true, true},
        {"stored false", false, false, false},
        {"stored as text", std::string("false"), true, false},
        {"stored as text true", std::string("true"), true, false},
        {"stored as a list", Apps{"x"}, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeliverySettings::terminalPaste(c.stored), c.terminalPaste) << c.label;
        EXPECT_EQ(DeliverySettings::autoPaste(c.stored), c.autoPaste) << c.label;
    }
}

// An empty list is a stored choice and is kept as it is. Only a missing value or one that is not a
// list brings back the defaults, so a single app stored as plain text is not read as a list of
// one.
TEST(DeliverySettingsTest, SubmitAppsDefaultOnlyWhenNoListIsStored) {
    const Apps defaults = {"com.anthropic.claudefordesktop", "com.openai.chat", "com.openai.codex"};
    EXPECT_EQ(DeliverySettings::submitApps(std::nullopt), defaults);
    EXPECT_EQ(DeliverySettings::submitApps(Apps{}), Apps{});
    EXPECT_EQ(DeliverySettings::submitApps(Apps{"com.apple.Notes", "com.openai.chat"}),
              (Apps{"com.apple.Notes", "com.openai.chat"}));
    EXPECT_EQ(DeliverySettings::submitApps(true), defaults);
    EXPECT_EQ(DeliverySettings::submitApps(std::string("com.apple.Notes")), defaults);
}

TEST(DeliverySettingsTest, AStoredEmptyListMeansNoEnterAnywhere) {
    const Apps apps = DeliverySettings::submitApps(Apps{});
    // Goes over the built-in apps, the ones that would get Enter if an empty list were mistaken
    // for no list. No role is given, so the list alone causes the refusal.
    for (const auto& app : SubmitRule::defaultApps) {
        EXPECT_FALSE(SubmitRule::shouldSubmit(true, true, std::string(app), apps, std::nullopt)) << app;
    }
}

} // namespace
} // namespace wordlark
