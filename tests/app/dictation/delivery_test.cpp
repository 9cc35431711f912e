/*
 * Checks where a dictated text ends up: sent through the terminal callback, pasted by posted keys
 * with or without Enter, or left on the clipboard. A table of cases first drives Delivery with
 * fakes, each row pairing settings and desktop state with the expected result, terminal calls and
 * keys. Two tests then cover how text is written to the pasteboard. The last ones use the system's
 * own workspace on a test X11 display or Wayland compositor, so the keys are checked where they
 * arrive.
 */
#include "app/dictation/delivery.h"
#include "platform/app_identifier.h"
#include "platform/linux/system.h"
#include "platform/linux/virtual_keyboard.h"
#include "support/fake_log.h"
#include "support/fake_pasteboard.h"
#include "support/fake_permissions.h"
#include "support/fake_settings_store.h"
#include "support/fake_workspace.h"
#include "support/wait_for.h"
#include "support/wayland_compositor.h"
#include "support/x11_test_window.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace wordlark {

// GoogleTest finds this through argument-dependent lookup, so it has to stand in the namespace of
// ResultDelivery and not in the unnamed one below.
void PrintTo(ResultDelivery delivery, std::ostream* out) {
    // Indexed by the enumerator's number, so the names must keep the order of the enum, and a new
    // enumerator needs its name here or the lookup runs past the end.
    constexpr std::array names{"sentToTerminal", "pastedToTerminal", "pastedAndSent",  "pasted",
                               "copied",         "notCopied",        "needsPermission"};
    *out << names[static_cast<std::size_t>(delivery)];
}

namespace {

using namespace std::chrono_literals;
using Posted = fakes::FakeAccessibility::Posted;

// The cases rely on how these three are classed: ghostty is a terminal, claude is in the default
// list of apps that get Enter, and gedit is neither.
constexpr const char* ghostty = "com.mitchellh.ghostty";
constexpr const char* claude = "com.anthropic.claudefordesktop";
constexpr const char* gedit = "org.gnome.gedit";

// The command flag arrives as Ctrl in an X11 window, as the display test below shows.
const Posted paste{MacKey::v, KeyFlags::command};
// Terminals paste with Ctrl+Shift+V on Linux.
const Posted terminalPaste{MacKey::v, KeyFlags::command | KeyFlags::shift};
const Posted enter{MacKey::returnKey, KeyFlags::none};

// One call of the terminal callback, kept so that text and submit flag can be compared together.
struct TerminalCall {
    std::string text;
    bool submit;
    bool operator==(const TerminalCall&) const = default;
};

// The rows are filled by position, so a field added or moved here shifts the values in each full
// initialiser below. The fields up to startedInApp are the input; the rest is what the delivery
// must give and do.
struct Case {
    const char* name;
    std::optional<FrontmostApplication> front;
    // Stored settings; absent ones are not stored.
    std::optional<bool> autoPaste;
    // When absent, the terminal is still tried, unlike autoPaste, whose absence means no pasting.
    std::optional<bool> terminalPaste;
    // Absent means the default list; an empty list is a stored choice and means no app gets Enter.
    std::optional<QStringList> submitApps;
    bool trusted;
    // The accessibility role of the focused element, or nothing when it cannot be read.
    std::optional<std::string> role;
    // The key whose posting fails. The fake still records the attempt, so it belongs in `posted`
    // too.
    std::optional<std::uint16_t> failingKey;
    bool terminalWorks;
    // True in the rows for polished text, false in those for a plain transcript, which is never
    // followed by Enter.
    bool submit;
    // Whether the text is on the clipboard. Without it a paste would insert something else, so no
    // key may be posted.
    bool copied;
    std::optional<FrontmostApplication> startedInApp;

    ResultDelivery expected;
    // Calls made, whether or not the callback reported success.
    std::vector<TerminalCall> terminalCalls;
    std::vector<Posted> posted;
};

FrontmostApplication app(std::int32_t pid, const char* identifier) {
    return {pid, std::string(identifier)};
}

// Everything in place for a paste into Claude, where the user started speaking.
Case pasteCase(const char* name) {
    // In field order: Claude in front as process 7, auto paste on, terminal setting and app list
    // not stored, permission given, a text area focused, no failing key, a working terminal,
    // submit, copied, and the same process at the start.
    return {name,
            app(7, claude),
            true,
            std::nullopt,
            std::nullopt,
            true,
            "AXTextArea",
            std::nullopt,
            true,
            true,
            true,
            app(7, claude),
            ResultDelivery::pastedAndSent,
            {},
            {paste, enter}};
}

// Terminal rows are written out in full; the others start from pasteCase, which succeeds, and
// change only what the rule under test depends on.
std::vector<Case> cases() {
    std::vector<Case> all;
    // A terminal in front takes the text through tmux whatever the paste settings and permission.
    all.push_back({"terminal, polished",
                   app(3, ghostty),
                   false,
                   std::nullopt,
                   std::nullopt,
                   false,
                   std::nullopt,
                   std::nullopt,
                   true,
                   true,
                   false,
                   std::nullopt,
                   ResultDelivery::sentToTerminal,
                   {{"글", true}},
                   {}});
    // Auto paste is not stored, permission is missing, the clipboard copy failed and the start app
    // is unknown, yet the text still goes to the terminal.
    all.push_back({"terminal, transcript",
                   app(3, ghostty),
                   std::nullopt,
                   true,
                   std::nullopt,
                   false,
                   std::nullopt,
                   std::nullopt,
                   true,
                   false,
                   false,
                   std::nullopt,
                   ResultDelivery::pastedToTerminal,
                   {{"글", false}},
                   {}});
    // Only one side names a process, which would stop a paste (see the last case), but the
    // terminal route goes ahead.
    all.push_back({"terminal that does not tell its process",
                   FrontmostApplication{std::nullopt, ghostty},
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   true,
                   std::nullopt,
                   std::nullopt,
                   true,
                   true,
                   true,
                   app(3, ghostty),
                   ResultDelivery::sentToTerminal,
                   {{"글", true}},
                   {}});
    // With the terminal route off, the text is pasted by keys. Enter is left out despite submit,
    // because ghostty is not in the default submit list.
    all.push_back({"terminal delivery off",
                   app(3, ghostty),
                   true,
                   false,
                   std::nullopt,
                   true,
                   std::nullopt,
                   std::nullopt,
                   true,
                   true,
                   true,
                   app(3, ghostty),
                   ResultDelivery::pasted,
                   {},
                   {terminalPaste}});
    // Auto paste is not stored, so after the failed call the text just stays on the clipboard.
    all.push_back({"tmux failed, nothing else to do",
                   app(3, ghostty),
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   true,
                   std::nullopt,
                   std::nullopt,
                   false,
                   true,
                   true,
                   app(3, ghostty),
                   ResultDelivery::copied,
                   {{"글", true}},
                   {}});
    all.push_back({"tmux failed, pasted instead",
                   app(3, ghostty),
                   true,
                   std::nullopt,
                   std::nullopt,
                   true,
                   std::nullopt,
                   std::nullopt,
                   false,
                   false,
                   true,
                   app(3, ghostty),
                   ResultDelivery::pasted,
                   {{"글", false}},
                   {terminalPaste}});
    // Both sides name process 3 under different identifiers, and the paste still goes ahead: where
    // both processes are known, they decide. The front identifier picks the terminal's key
    // combination.
    all.push_back({"a Linux terminal, tmux failed",
                   app(3, "org.gnome.Terminal"),
                   true,
                   std::nullopt,
                   std::nullopt,
                   true,
                   std::nullopt,
                   std::nullopt,
                   false,
                   false,
                   true,
                   app(3, ghostty),
                   ResultDelivery::pasted,
                   {{"글", false}},
                   {terminalPaste}});

    Case c = pasteCase("listed app, polished, text area");
    all.push_back(c);
    c = pasteCase("listed app, transcript");
    c.submit = false;
    c.expected = ResultDelivery::pasted;
    c.posted = {paste};
    all.push_back(c);
    c = pasteCase("focus on a button");
    // Enter on a focused button would press it instead of sending the text, so only the paste is
    // posted.
    c.role = "AXButton";
    c.expected = ResultDelivery::pasted;
    c.posted = {paste};
    all.push_back(c);
    c = pasteCase("role unreadable");
    // An unreadable role does not hold Enter back; the expectation of pasteCase stays.
    c.role = std::nullopt;
    all.push_back(c);
    c = pasteCase("no app listed");
    // A stored empty list must not fall back to the defaults, or Claude would still get Enter.
    c.submitApps = QStringList{};
    c.expected = ResultDelivery::pasted;
    c.posted = {paste};
    all.push_back(c);
    c = pasteCase("own list");
    // Here and in the next case the start app remains Claude with process 7, which matches gedit's
    // process 7, so the paste is allowed.
    c.front = app(7, gedit);
    c.submitApps = QStringList{QString::fromUtf8(gedit)};
    all.push_back(c);
    c = pasteCase("app not in the default list");
    c.front = app(7, gedit);
    c.expected = ResultDelivery::pasted;
    c.posted = {paste};
    all.push_back(c);
    c = pasteCase("paste could not be posted");
    // Once the paste fails, Enter is not tried: it would submit whatever the field already held.
    c.failingKey = MacKey::v;
    c.expected = ResultDelivery::copied;
    c.posted = {paste};
    all.push_back(c);
    c = pasteCase("Enter could not be posted");
    // The text has landed, so the result is `pasted`; the failed Enter still counts as posted and
    // as waited for.
    c.failingKey = MacKey::returnKey;
    c.expected = ResultDelivery::pasted;
    all.push_back(c);
    c = pasteCase("switched apps while speaking");
    // Process 8 against process 7 in front: the paste would land in an app the user did not speak
    // to.
    c.startedInApp = app(8, gedit);
    c.expected = ResultDelivery::copied;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("switched apps, clipboard changed");
    c.startedInApp = app(8, gedit);
    c.copied = false;
    c.expected = ResultDelivery::notCopied;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("clipboard changed");
    c.copied = false;
    c.expected = ResultDelivery::notCopied;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("this program in front");
    // The process matches the start app, so it is the identifier alone that prevents the paste.
    c.front = app(7, appIdentifier.data());
    c.expected = ResultDelivery::copied;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("auto paste never stored");
    c.autoPaste = std::nullopt;
    c.expected = ResultDelivery::copied;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("no accessibility");
    // The result differs from `copied` so that the user can be told which permission is lacking.
    c.trusted = false;
    c.expected = ResultDelivery::needsPermission;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("start app unknown");
    // An unknown start app counts as a switch, not as a match.
    c.startedInApp = std::nullopt;
    c.expected = ResultDelivery::copied;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("nothing in front");
    c.front = std::nullopt;
    c.expected = ResultDelivery::copied;
    c.posted = {};
    all.push_back(c);
    // A Wayland compositor's toplevel list names no processes: the same app id is the same application.
    c = pasteCase("no processes named, same application");
    // With no process on either side, the identifiers are compared, and equal ones allow both
    // paste and Enter.
    c.front = FrontmostApplication{std::nullopt, claude};
    c.startedInApp = FrontmostApplication{std::nullopt, claude};
    all.push_back(c);
    c = pasteCase("no processes named, switched apps");
    c.front = FrontmostApplication{std::nullopt, claude};
    c.startedInApp = FrontmostApplication{std::nullopt, gedit};
    c.expected = ResultDelivery::copied;
    c.posted = {};
    all.push_back(c);
    c = pasteCase("front window does not tell its process");
    // The start app still has process 7. With a process on one side only, the equal identifiers
    // are not enough.
    c.front = FrontmostApplication{std::nullopt, claude};
    c.expected = ResultDelivery::copied;
    c.posted = {};
    all.push_back(c);
    return all;
}

TEST(Delivery, FollowsTheTerminalPasteAndSubmitRules) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        fakes::FakeSettingsStore settings;
        // Absent values are left out of the store instead of being written as false, so that
        // Delivery's own defaults are what gets tested.
        if (c.autoPaste) {
            settings.values.insert(QStringLiteral("autoPaste"), *c.autoPaste);
        }
        if (c.terminalPaste) {
            settings.values.insert(QStringLiteral("terminalPaste"), *c.terminalPaste);
        }
        if (c.submitApps) {
            settings.values.insert(QStringLiteral("submitApps"), *c.submitApps);
        }
        fakes::FakeWorkspace workspace;
        workspace.frontmost = c.front;
        fakes::FakeAccessibility accessibility;
        accessibility.trusted = c.trusted;
        accessibility.role = c.role;
        accessibility.failingKey = c.failingKey;
        fakes::FakeLog log;
        std::vector<TerminalCall> terminalCalls;
        std::vector<std::chrono::milliseconds> waits;
        Delivery delivery(
            settings, workspace, accessibility, log,
            [&](std::string text, bool submit) -> QCoro::Task<bool> {
                // Recorded before the result is given, so a failing terminal still leaves its call
                // in the list.
                terminalCalls.push_back({std::move(text), submit});
                co_return c.terminalWorks;
            },
            [&](std::chrono::milliseconds pause) -> QCoro::Task<void> {
                // Returns at once: the requested pause is checked without making the table slow.
                waits.push_back(pause);
                co_return;
            });

        EXPECT_EQ(fakes::waitFor(delivery.deliver("글", c.submit, c.copied, c.startedInApp)), c.expected);
        EXPECT_EQ(terminalCalls, c.terminalCalls);
        EXPECT_EQ(accessibility.posted, c.posted);
        // Derived from the posted keys: {paste, enter} expects one pause of 200 ms, {paste} or no
        // keys expects none.
        const bool entered = std::find(c.posted.begin(), c.posted.end(), enter) != c.posted.end();
        EXPECT_EQ(waits, entered ? std::vector<std::chrono::milliseconds>{200ms}
                                 : std::vector<std::chrono::milliseconds>{});
        // The focus is read before the paste, whenever there is a paste.
        EXPECT_EQ(accessibility.roleReads, c.posted.empty() ? 0 : 1);
        // Failed terminal calls and failed keys are part of the table too, and they must not log
        // anything either.
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(Clipboard, CopyGivesTheChangeCountOfItsWrite) {
    fakes::FakePasteboard pasteboard;
    EXPECT_EQ(copyToClipboard(pasteboard, "받아쓴 글"), 1);
    EXPECT_EQ(pasteboard.text, QStringLiteral("받아쓴 글"));
    // A failed write gives no change count, which a caller can tell apart from any real one.
    pasteboard.failWrites = true;
    EXPECT_EQ(copyToClipboard(pasteboard, "다른 글"), std::nullopt);
}

TEST(Clipboard, CopiesTheTextWithoutControlCharacters) {
    fakes::FakePasteboard pasteboard;
    // ESC, U+0003, the carriage return and U+0085 (bytes C2 85) are dropped, while line feed and
    // tab stay. Without its ESC, `[201~`, the tail of the sequence that ends a bracketed paste in
    // a terminal, is plain text.
    ASSERT_TRUE(copyToClipboard(pasteboard, "다듬은\x1b[201~ 글\x03\r\n\t끝\xC2\x85"));
    EXPECT_EQ(pasteboard.text, QStringLiteral("다듬은[201~ 글\n\t끝"));
}

// Delivery through the system's own workspace and key posting, into a window of the test display.
TEST(DeliveryOnX11, PastesAndPressesEnterInTheWindowTheUserStartedIn) {
    fakes::TestDisplay display;
    ASSERT_TRUE(display.available()) << "run under tests/support/with-services";
    fakes::FakeLog log;
    const auto workspace = makeSystemWorkspace(log);
    const auto accessibility = makeSystemAccessibility();
    fakes::FakeSettingsStore settings;
    settings.values.insert(QStringLiteral("autoPaste"), true);
    settings.values.insert(QStringLiteral("submitApps"), QStringList{QStringLiteral("org.example.Notes")});
    // Keys only: the terminal goes untried, whatever tmux server the machine has.
    settings.values.insert(QStringLiteral("terminalPaste"), false);
    // Without the two callbacks of the table test, the pause before Enter is a real one, which the
    // timing check below depends on.
    Delivery delivery(settings, *workspace, *accessibility, log);

    {
        // The block ends this window's life before the terminal window is made, so the two do not
        // compete for the front.
        fakes::TestWindow notes({4242, "Notes", "org.example.Notes"});
        const FrontmostApplication notesApp{4242, "org.example.Notes"};
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(fakes::waitFor(delivery.deliver("다듬은 글", true, true, notesApp)),
                  ResultDelivery::pastedAndSent);
        EXPECT_GE(std::chrono::steady_clock::now() - began, 200ms) << "Enter waits for the paste to land";
        // In each key the first flag is Ctrl and the second Shift.
        EXPECT_EQ(notes.keys(2), (std::vector<fakes::TestWindow::Key>{{"v", true, false, false},
                                                                      {"Return", false, false, false}}));
    }
    {
        // A terminal emulator outside tmux pastes with Ctrl+Shift+V; the transcript gets no Enter.
        fakes::TestWindow terminal({4243, "kitty", std::nullopt});
        EXPECT_EQ(
            fakes::waitFor(delivery.deliver("받아쓴 글", false, true, FrontmostApplication{4243, "kitty"})),
            ResultDelivery::pasted);
        // Asks for two keys but expects one, so that an Enter arriving within the 300 ms would be
        // caught.
        EXPECT_EQ(terminal.keys(2, 300ms), (std::vector<fakes::TestWindow::Key>{{"v", true, true, false}}));
    }
}

// A Wayland session whose compositor tells no window in front (GNOME's): the X display still names an X11
// window, the one the user started in, but no key is posted there and the text stays on the clipboard.
TEST(DeliveryOnWayland, WhereTheWindowInFrontIsUnknownTheTextIsOnlyCopied) {
    fakes::TestDisplay display;
    ASSERT_TRUE(display.available()) << "run under tests/support/with-services";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Names a socket in a fresh, empty folder, so no compositor can be reached. The variables are
    // set before the workspace and accessibility objects are made, so that these see them.
    const fakes::ScopedVariable wayland("WAYLAND_DISPLAY",
                                        folder.filePath(QStringLiteral("none")).toLocal8Bit());
    const fakes::ScopedVariable session("XDG_SESSION_TYPE", "wayland");
    const fakes::ScopedVariable desktop("XDG_CURRENT_DESKTOP", "GNOME");
    fakes::FakeLog log;
    const auto workspace = makeSystemWorkspace(log);
    const auto accessibility = makeSystemAccessibility();
    fakes::FakeSettingsStore settings;
    // Pasting is on and, below, the text is copied and the start app matches the X11 window, which
    // leaves the unknown front window as the reason for not pasting.
    settings.values.insert(QStringLiteral("autoPaste"), true);
    settings.values.insert(QStringLiteral("terminalPaste"), false);
    Delivery delivery(settings, *workspace, *accessibility, log);

    fakes::TestWindow notes({4242, "Notes", "org.example.Notes"});
    EXPECT_EQ(fakes::waitFor(
                  delivery.deliver("다듬은 글", true, true, FrontmostApplication{4242, "org.example.Notes"})),
              ResultDelivery::copied);
    EXPECT_TRUE(notes.keys(1, 300ms).empty());
}

// Stands for the uinput device of the virtual keyboard, which this machine cannot make.
class RecordingKeyWriter final : public KeyWriter {
public:
    // Keeps only a reference, so the vector must outlive the writer; the test can read it after
    // the writer has been handed over.
    explicit RecordingKeyWriter(std::vector<KeyRecord>& written) : written_(written) {}
    bool write(const KeyRecord& record) override {
        written_.push_back(record);
        return true;
    }

private:
    std::vector<KeyRecord>& written_;
};

// On a wlroots compositor the window in front comes from its toplevel list and the keys go through the
// virtual keyboard.
TEST(DeliveryOnWayland, PastesThroughTheVirtualKeyboardIntoTheToplevelTheUserStartedIn) {
    fakes::WaylandCompositor compositor;
    ASSERT_TRUE(compositor.running()) << compositor.problem().toStdString();
    const fakes::ScopedVariable wayland("WAYLAND_DISPLAY", compositor.socket().toLocal8Bit());
    const fakes::ScopedVariable session("XDG_SESSION_TYPE", "wayland");
    const fakes::ScopedVariable desktop("XDG_CURRENT_DESKTOP", "sway");
    ASSERT_TRUE(compositor.openWindow(QStringLiteral("org.example.Notes")));
    fakes::FakeLog log;
    const auto workspace = makeSystemWorkspace(log);
    std::vector<KeyRecord> written;
    // The keyboard makes its writer through this factory, and `written` is declared earlier so
    // that it is destroyed later.
    const auto keyboard =
        makeVirtualKeyboardAccessibility([&] { return std::make_unique<RecordingKeyWriter>(written); });
    fakes::FakeSettingsStore settings;
    settings.values.insert(QStringLiteral("autoPaste"), true);
    settings.values.insert(QStringLiteral("terminalPaste"), false);
    settings.values.insert(QStringLiteral("submitApps"), QStringList{QStringLiteral("org.example.Notes")});
    Delivery delivery(settings, *workspace, *keyboard, log);

    // Carries no process, because the toplevel list gives none; the match rests on the identifier.
    const FrontmostApplication notes{std::nullopt, "org.example.Notes"};
    // The toplevel list arrives through the event loop. Delivering before it is there would find
    // no front window and only copy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->frontmostApplication() == notes; }, 5000));
    EXPECT_EQ(fakes::waitFor(delivery.deliver("다듬은 글", true, true, notes)),
              ResultDelivery::pastedAndSent);
    // The whole sequence is compared, so a stray, missing or reordered key record between paste
    // and Enter fails the test.
    std::vector<KeyRecord> expected = *keyStrokes(MacKey::v, KeyFlags::command);
    const std::vector<KeyRecord> enterStrokes = *keyStrokes(MacKey::returnKey, KeyFlags::none);
    expected.insert(expected.end(), enterStrokes.begin(), enterStrokes.end());
    EXPECT_EQ(written, expected);

    // The user went to another window while speaking: nothing is typed.
    written.clear();
    ASSERT_TRUE(compositor.openWindow(QStringLiteral("org.example.Other")));
    // Without this wait the delivery could still see Notes in front and paste.
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->frontmostApplication() != notes; }, 5000));
    EXPECT_EQ(fakes::waitFor(delivery.deliver("다듬은 글", true, true, notes)), ResultDelivery::copied);
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
} // namespace wordlark
