#pragma once

#include "platform/screens.h"

#include <functional>
#include <vector>

namespace wordlark::fakes {

// Displays and a pointer set by the test; `change()` plays the desktop announcing a change of them.
class FakeScreens final : public Screens {
public:
    std::vector<ScreenArea> screens() const override { return areas; }
    QPoint pointer() const override { return pointerAt; }
    void watch(std::function<void()> changed) override { changed_ = std::move(changed); }

    void change() {
        if (changed_) {
            changed_();
        }
    }

    std::vector<ScreenArea> areas{{{0, 0, 1280, 800}, {0, 0, 1280, 800}, {}, true}};
    QPoint pointerAt{640, 400};

private:
    std::function<void()> changed_;
};

} // namespace wordlark::fakes
