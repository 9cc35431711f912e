/*
 * Carries a finished text to its destination by trying routes in order: the terminal first, then a
 * paste keystroke, then Enter if the rules allow it. The decisions come from separate rule
 * functions; the code here gathers their inputs, performs the steps and reports how far it got.
 * The cursor paste sends only a key press and never the text itself, so the text must already be
 * on the clipboard, which is what `copyToClipboard` is for.
 */
#include "app/dictation/delivery.h"

#include "app/common/user_settings.h"
#include "paste/delivery_text.h"
#include "paste/paste_rule.h"
#include "paste/submit_rule.h"
#include "paste/terminal_paste_rule.h"
#include "paste/terminal_paster.h"
#include "platform/app_identifier.h"

#include <QString>
#include <QTimer>
#include <qcoro/qcorotimer.h>
#include <utility>

namespace wordlark {

namespace {

// A precise timer: the default coarse one may end the pause before Enter up to 5% early.
QCoro::Task<> pause(std::chrono::milliseconds length) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(length);
    co_await timer;
}

} // namespace

// The filtered text is what lands on the clipboard, so it can differ from `text`.
std::optional<std::int64_t> copyToClipboard(Pasteboard& pasteboard, const std::string& text) {
    return pasteboard.clearAndWrite(QString::fromStdString(DeliveryText::withoutControls(text)));
}

Delivery::Delivery(SettingsStore& settings, Workspace& workspace, Accessibility& accessibility, Log& log,
                   SendToTerminal sendToTerminal, Wait wait)
    : settings_(settings), workspace_(workspace), accessibility_(accessibility),
      sendToTerminal_(std::move(sendToTerminal)), wait_(std::move(wait)) {
    // An empty function means the caller wants the default. The lambda holds `log` by reference,
    // which is why the log has to live as long as this object.
    if (!sendToTerminal_) {
        sendToTerminal_ = [&log](std::string text, bool submit) {
            return TerminalPaster::send(std::move(text), submit, log);
        };
    }
    if (!wait_) {
        wait_ = pause;
    }
}

QCoro::Task<ResultDelivery> Delivery::deliver(std::string text, bool submit, bool copied,
                                              std::optional<FrontmostApplication> startedInApp) {
    const UserSettings settings(settings_);
    // Read once, so the terminal rule, the paste rule and the Enter rule all judge the same
    // application even though the code suspends in between.
    const std::optional<FrontmostApplication> front = workspace_.frontmostApplication();
    const std::optional<std::string> identifier = front ? front->identifier : std::nullopt;

    if (const auto terminal = TerminalPasteRules::rule(settings.terminalPaste(), identifier, submit)) {
        const bool pressEnter = *terminal == TerminalPasteRule::pasteAndSubmit;
        // A failed send is not final: control falls through to the ordinary paste below, which can
        // still reach the window.
        if (co_await sendToTerminal_(text, pressEnter)) {
            co_return pressEnter ? ResultDelivery::sentToTerminal : ResultDelivery::pastedToTerminal;
        }
    }

    PasteRules::Inputs inputs;
    if (startedInApp) {
        inputs.startedInApp =
            PasteRules::FrontmostApp{startedInApp->processIdentifier, startedInApp->identifier};
    }
    if (front) {
        inputs.frontmost = PasteRules::FrontmostApp{front->processIdentifier, front->identifier};
    }
    inputs.copied = copied;
    inputs.ownIdentifier = std::string(appIdentifier);
    inputs.autoPaste = settings.autoPaste();
    inputs.trusted = accessibility_.isTrusted();
    switch (PasteRules::rule(inputs)) {
    // Nothing is typed here, so the result depends only on whether the clipboard still holds the
    // text.
    case PasteRule::copyOnly:
        co_return copied ? ResultDelivery::copied : ResultDelivery::notCopied;
    case PasteRule::needsPermission:
        co_return ResultDelivery::needsPermission;
    case PasteRule::paste:
        break;
    }

    // Taken before the paste key is posted, so it describes the element that is about to receive
    // the text.
    const std::optional<std::string> role = accessibility_.focusedRole();
    // Terminal emulators read Ctrl+V as a control character and paste with Ctrl+Shift+V.
    const std::uint64_t pasteFlags =
        TerminalPasteRules::isTerminal(identifier) ? KeyFlags::command | KeyFlags::shift : KeyFlags::command;
    // Without the keystroke the text is still on the clipboard, hence `copied` and not a failure.
    if (!accessibility_.postKey(MacKey::v, pasteFlags)) {
        co_return ResultDelivery::copied;
    }
    if (!SubmitRule::shouldSubmit(true, submit, identifier, settings.submitApps(), role)) {
        co_return ResultDelivery::pasted;
    }
    co_await wait_(submitPause);
    // A failed Enter still counts as `pasted`, since the paste key went out before it.
    co_return accessibility_.postKey(MacKey::returnKey, KeyFlags::none) ? ResultDelivery::pastedAndSent
                                                                        : ResultDelivery::pasted;
}

} // namespace wordlark
