#pragma once

#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wordlark::fakes {

// The virtual display of the test session (WORDLARK_TEST_DISPLAY) for one test: DISPLAY points at it while
// the object lives, and no other test process uses it meanwhile, since keys posted there go to whichever
// window has the focus and the active window is one for the whole display.
class TestDisplay {
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // False when the test runs outside the test session.
    bool available() const { return available_; }
    // Names no window as active.
    void clearActiveWindow();

private:
    QByteArray previousDisplay_;
    int lockFile_ = -1;
    bool available_ = false;
};

// A window on the test display, named active by the root window's _NET_ACTIVE_WINDOW (the desktop's window
// manager does this; the test display has none) and given the keyboard focus, that keeps the keys pressed
// in it.
class TestWindow {
public:
    struct Identity {
        std::optional<std::int64_t> processIdentifier;
        // WM_CLASS class.
        std::optional<std::string> windowClass;
        std::optional<std::string> gtkApplicationId;
    };

    // A key other than a modifier, with the modifiers held when it went down.
    struct Key {
        std::string symbol;
        bool control = false;
        bool shift = false;
        bool alt = false;
        bool operator==(const Key&) const = default;
    };

    explicit TestWindow(const Identity& identity);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // The X server sends the keyboard's input to this window.
    bool hasInputFocus() const;

    // Waits until `count` keys came or `limit` passed, and gives the keys that came.
    std::vector<Key> keys(std::size_t count,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

private:
    struct Window;
    std::unique_ptr<Window> window_;
};

} // namespace wordlark::fakes
