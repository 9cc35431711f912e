/*
 * Turns the end of a dictation into what the user reads. The factories build an `Outcome` holding
 * only the fields of its kind, and `resultContent` later combines it with the delivery into a
 * card, taking its wording from `message`, `unsummarizedNote` or `summaryCaption`. `caption` and
 * `showsCheckMark` describe the delivery on their own. All of it is free of side effects, and the
 * operating system is passed in, so either wording can be produced on any machine.
 */
#include "app/dictation/dictation_outcome.h"

#include <array>
#include <charconv>
#include <utility>

namespace wordlark {

// The views returned point at literals and stay valid indefinitely.
std::string_view message(Problem problem, OperatingSystem system) {
    const bool mac = system == OperatingSystem::macOS;
    switch (problem) {
    case Problem::hotkeyAccess:
        return mac ? "fn 키를 알아채려면 「입력 모니터링」 허용이 필요해요"
                   : "말하기 키를 알아채려면 키보드를 읽을 수 있어야 해요. input 그룹에 들어가 주세요";
    case Problem::microphoneAccess:
        return "마이크를 쓸 수 없어요. 마이크를 허용해 주세요";
    case Problem::couldNotStart:
        return "녹음을 시작하지 못했어요. 마이크가 연결돼 있는지 확인해 주세요";
    case Problem::recordingLost:
        return "방금 녹음이 저장되지 않았어요. 다시 말해 주세요";
    case Problem::inputLost:
        return "마이크가 바뀌거나 뽑혀서 녹음을 끝냈어요";
    case Problem::nothingHeard:
        return "말소리가 들리지 않았어요. 다시 말해 주세요";
    case Problem::languageUnavailable:
        return mac ? "이 맥에서는 한국어 받아쓰기를 쓸 수 없어요"
                   : "이 컴퓨터에서는 한국어 받아쓰기를 쓸 수 없어요";
    case Problem::speechModelMissing:
        return "받아쓰기 모델이 아직 없어요. 설정의 「받아쓰기 모델」에서 받아 주세요";
    case Problem::speechModelDownloading:
        return "받아쓰기 모델을 받고 있어요. 다 받은 뒤에 다시 말해 주세요";
    case Problem::transcriptionFailed:
        return "받아 적지 못했어요. 다시 말해 주세요";
    case Problem::clipboardFailed:
        return "받아쓴 글을 복사하지 못했어요. 메뉴에서 다시 복사해 주세요";
    }
    // Reached only by a value that is no enumerator. Having no `default` lets the compiler warn
    // when a new problem lacks its message.
    return {};
}

// `model`, `route` and `seconds` keep their defaults, so two transcripts with the same text and
// reason compare equal.
Outcome Outcome::transcript(std::string text, std::optional<SummaryOutcome> unsummarized,
                            SummaryProvider provider, bool copied) {
    Outcome outcome;
    outcome.kind = Kind::transcript;
    outcome.text = std::move(text);
    outcome.unsummarized = std::move(unsummarized);
    outcome.provider = provider;
    outcome.copied = copied;
    return outcome;
}

// `provider` stays at its default whatever the model is; a reader of a summary gets the names from
// `model`.
Outcome Outcome::summary(std::string text, SummaryModel model, SummaryRoute route, double seconds,
                         bool copied) {
    Outcome outcome;
    outcome.kind = Kind::summary;
    outcome.text = std::move(text);
    outcome.model = model;
    outcome.route = route;
    outcome.seconds = seconds;
    outcome.copied = copied;
    return outcome;
}

Outcome Outcome::problem(Problem cause) {
    Outcome outcome;
    outcome.kind = Kind::problem;
    outcome.cause = cause;
    return outcome;
}

// The defaults of the struct already mean `started`.
Outcome Outcome::started() {
    return Outcome{};
}

std::string_view caption(ResultDelivery delivery) {
    switch (delivery) {
    case ResultDelivery::sentToTerminal:
        return "터미널에 보냄";
    case ResultDelivery::pastedToTerminal:
        return "터미널에 넣음";
    case ResultDelivery::pastedAndSent:
        return "써 넣고 보냄";
    case ResultDelivery::pasted:
        return "써 넣음";
    case ResultDelivery::copied:
        return "복사됨";
    case ResultDelivery::notCopied:
        return "복사 안 됨 · 메뉴에서 복사";
    case ResultDelivery::needsPermission:
        return "복사됨 · 써 넣으려면 허용이 필요해요";
    }
    return {};
}

// `needsPermission` counts as a success too: its caption says the text was copied, and only the
// typing is held back.
bool showsCheckMark(ResultDelivery delivery) {
    return delivery != ResultDelivery::notCopied;
}

ResultContent ResultContent::delivered(std::string text, ResultDelivery delivery,
                                       std::optional<std::string> note) {
    // Aggregate initialisation goes by position, so reordering the fields of `ResultContent` would
    // break this line.
    return {Kind::text, std::move(text), delivery, std::move(note)};
}

ResultContent ResultContent::notice(std::string text) {
    // The default kind is already `notice`; `delivery` keeps a default that carries no meaning for
    // a notice.
    ResultContent content;
    content.text = std::move(text);
    return content;
}

std::optional<std::string> unsummarizedNote(const std::optional<SummaryOutcome>& reason,
                                            SummaryProvider provider, OperatingSystem system) {
    // No reason means no note at all, which differs from the general note at the end for a reason
    // without its own wording.
    if (!reason) {
        return std::nullopt;
    }
    using Kind = SummaryOutcome::Kind;
    switch (reason->kind) {
    case Kind::refused:
        return std::string(name(provider)) + "가 다듬기를 거절해 말한 그대로예요";
    case Kind::keyRejected:
        return std::string(keyLabel(provider)) + "가 맞지 않아 말한 그대로예요";
    case Kind::outOfCredit:
        return "크레딧이 모자라 말한 그대로예요";
    // Both cases share one sentence and differ only in the program named.
    case Kind::noClaudeCode:
    case Kind::noCodex: {
        const std::string here = system == OperatingSystem::macOS ? "이 맥에서 " : "이 컴퓨터에서 ";
        return here + (reason->kind == Kind::noClaudeCode ? "Claude Code" : "Codex") +
               "를 찾지 못해 말한 그대로예요";
    }
    case Kind::busy:
        return std::string(name(provider)) + "에 닿지 못해 말한 그대로예요";
    // A `summary` is no reason for a missing polish, but the switch must cover it; it gets the
    // same general sentence as `failed`.
    case Kind::failed:
    case Kind::summary:
        break;
    }
    return "다듬지 못해 말한 그대로예요";
}

// With the subscription route and 2.34 seconds this gives the model's name followed by " · 구독 ·
// 2.3초"; on the credit route the middle part is absent.
std::string summaryCaption(SummaryModel model, SummaryRoute route, double seconds) {
    std::string caption(name(model));
    if (route == SummaryRoute::subscription) {
        caption += " · 구독";
    }
    caption += " · ";
    // to_chars ignores the C locale, unlike printf's "%.1f"; the buffer holds any double in fixed notation.
    std::array<char, 400> digits{};
    // The largest double has 309 digits before the point, so with sign, point and one decimal it
    // needs 312 characters. No terminator is written, so the text ends at `end`.
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), seconds, std::chars_format::fixed, 1);
    // If the conversion failed the number would be left out while the unit still follows.
    if (error == std::errc{}) {
        caption.append(digits.data(), end);
    }
    caption += "초";
    return caption;
}

std::optional<ResultContent> resultContent(const Outcome& outcome, ResultDelivery delivery,
                                           OperatingSystem system) {
    switch (outcome.kind) {
    case Outcome::Kind::transcript:
        return ResultContent::delivered(outcome.text, delivery,
                                        unsummarizedNote(outcome.unsummarized, outcome.provider, system));
    // The note slot serves two purposes: the reason for a transcript left unpolished, and the
    // model, route and time for a summary.
    case Outcome::Kind::summary:
        return ResultContent::delivered(outcome.text, delivery,
                                        summaryCaption(outcome.model, outcome.route, outcome.seconds));
    case Outcome::Kind::problem:
        return ResultContent::notice(std::string(message(outcome.cause, system)));
    case Outcome::Kind::started:
        break;
    }
    // `started` ends here without a card, so callers must handle an empty result.
    return std::nullopt;
}

} // namespace wordlark
