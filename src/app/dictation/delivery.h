#pragma once

#include "app/dictation/dictation_outcome.h"
#include "platform/accessibility.h"
#include "platform/log.h"
#include "platform/pasteboard.h"
#include "platform/settings_store.h"
#include "platform/workspace.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

namespace wordlark {

// Replaces the clipboard's contents with `text`, less the control characters that would act where it is
// pasted: the change count of this write, none when it failed. A later change count that differs means
// somebody copied something else since.
std::optional<std::int64_t> copyToClipboard(Pasteboard& pasteboard, const std::string& text);

// Places a finished text where the user was typing: into the active tmux pane when a terminal is in front,
// else pasted at the cursor, with Enter after a polished text in the applications listed for it. Reads the
// settings, the frontmost application and the accessibility trust afresh on every delivery. Main thread.
class Delivery {
public:
    // Pastes into the active tmux pane, pressing Enter there with `submit`; false when that failed.
    using SendToTerminal = std::function<QCoro::Task<bool>(std::string text, bool submit)>;
    using Wait = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;

    // Between the paste and Enter, so that the application has taken the pasted text first.
    static constexpr std::chrono::milliseconds submitPause{200};

    // Without `sendToTerminal` the text goes through tmux; without `wait` the pause is a timer. The ports
    // must outlive every delivery.
    Delivery(SettingsStore& settings, Workspace& workspace, Accessibility& accessibility, Log& log,
             SendToTerminal sendToTerminal = {}, Wait wait = {});

    // `submit`: the text is the polished one (a transcript as spoken never gets Enter). `copied`: the text is
    // on the clipboard and nobody copied anything since. `startedInApp`: the application in front when the
    // recording started.
    QCoro::Task<ResultDelivery> deliver(std::string text, bool submit, bool copied,
                                        std::optional<FrontmostApplication> startedInApp);

private:
    SettingsStore& settings_;
    Workspace& workspace_;
    Accessibility& accessibility_;
    SendToTerminal sendToTerminal_;
    Wait wait_;
};

} // namespace wordlark
