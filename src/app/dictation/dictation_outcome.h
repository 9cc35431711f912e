#pragma once

#include "platform/operating_system.h"
#include "summary/summary_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace wordlark {

// Why a dictation failed; each case has one fixed message for the user.
enum class Problem {
    hotkeyAccess,
    microphoneAccess,
    couldNotStart,
    recordingLost,
    inputLost,
    nothingHeard,
    languageUnavailable,
    speechModelMissing,
    speechModelDownloading,
    transcriptionFailed,
    clipboardFailed,
};

std::string_view message(Problem problem, OperatingSystem system);

// What a dictation ended with. Only the fields of `kind` are meaningful; the factories leave the others
// at their defaults so that equality compares like with like.
struct Outcome {
    enum class Kind { transcript, summary, problem, started };

    Kind kind = Kind::started;
    std::string text;
    // transcript: why it was not polished, none when polishing was not asked for or had nothing to say.
    std::optional<SummaryOutcome> unsummarized;
    // transcript: the provider of the chosen polishing model, named in the note.
    SummaryProvider provider = SummaryProvider::claude;
    SummaryModel model = SummaryModel::haiku;
    SummaryRoute route = SummaryRoute::credit;
    // summary: how long the polishing took.
    double seconds = 0;
    // The text is on the clipboard and nobody has copied anything since.
    bool copied = false;
    // problem: what went wrong.
    Problem cause = Problem::hotkeyAccess;

    static Outcome transcript(std::string text, std::optional<SummaryOutcome> unsummarized,
                              SummaryProvider provider, bool copied);
    static Outcome summary(std::string text, SummaryModel model, SummaryRoute route, double seconds,
                           bool copied);
    static Outcome problem(Problem cause);
    static Outcome started();

    bool operator==(const Outcome&) const = default;
};

// What was said in one dictation that produced text, for the history.
struct Heard {
    std::string transcript;
    // The text as recognised, present only when the vocabulary correction changed it.
    std::optional<std::string> heard;
    std::optional<std::string> summary;
    std::optional<SummaryModel> model;
    // The length of the recording.
    double seconds = 0;

    bool operator==(const Heard&) const = default;
};

// Where a finished text ended up.
enum class ResultDelivery {
    sentToTerminal,
    pastedToTerminal,
    pastedAndSent,
    pasted,
    copied,
    notCopied,
    needsPermission
};

std::string_view caption(ResultDelivery delivery);

// Whether the result card puts a check mark before the caption: every delivery except `notCopied`.
bool showsCheckMark(ResultDelivery delivery);

// The content of the result card: a delivered text with its caption and note, or a bare notice.
struct ResultContent {
    enum class Kind { text, notice };

    Kind kind = Kind::notice;
    std::string text;
    ResultDelivery delivery = ResultDelivery::copied;
    std::optional<std::string> note;

    static ResultContent delivered(std::string text, ResultDelivery delivery,
                                   std::optional<std::string> note);
    static ResultContent notice(std::string text);

    bool operator==(const ResultContent&) const = default;
};

// The note under an unpolished transcript explaining why it was not polished; none without a reason.
std::optional<std::string> unsummarizedNote(const std::optional<SummaryOutcome>& reason,
                                            SummaryProvider provider, OperatingSystem system);

// "<model>[ · 구독] · <seconds with one decimal>초", with a decimal point whatever the C locale.
std::string summaryCaption(SummaryModel model, SummaryRoute route, double seconds);

// The card for an outcome: a transcript or summary becomes a delivered text, a problem a notice of its
// message, and `started` has no card.
std::optional<ResultContent> resultContent(const Outcome& outcome, ResultDelivery delivery,
                                           OperatingSystem system);

} // namespace wordlark
