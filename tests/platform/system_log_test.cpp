/*
 * Pins the exact text the system log writes to standard error in its two forms. Without
 * JOURNAL_STREAM a line begins with the subsystem and names the error level; with it, a priority
 * in angle brackets takes their place. The variable belongs to the whole process, so each test
 * puts it in the state it needs before it makes the log, and the tests that set it unset it at
 * their end.
 */
#include "platform/linux/system.h"
#include "platform/log.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wordlark {
namespace {

TEST(SystemLog, WritesOneLineWithSubsystemCategoryAndLevel) {
    qunsetenv("JOURNAL_STREAM");
    const auto log = makeSystemLog();
    const Logger logger(*log, "summary");
    testing::internal::CaptureStderr();
    logger.standard("크레딧이 모자라 구독으로 다시 다듬는다");
    logger.error("요약 호출 실패: 오류");
    // The standard level adds no word of its own; only the error line names its level.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "app.wordlark.Wordlark [summary] 크레딧이 모자라 구독으로 다시 다듬는다\n"
              "app.wordlark.Wordlark error [summary] 요약 호출 실패: 오류\n");
}

TEST(SystemLog, MarksPrioritiesForTheJournal) {
    qputenv("JOURNAL_STREAM", QByteArray("8:12345"));
    const auto log = makeSystemLog();
    testing::internal::CaptureStderr();
    log->write("paste", LogLevel::error, "tmux에 넣지 못했다: x");
    log->write("paste", LogLevel::standard, "y");
    // In syslog's numbering 3 is an error and 5 a notice.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<3>[paste] tmux에 넣지 못했다: x\n<5>[paste] y\n");
    qunsetenv("JOURNAL_STREAM");
}

// The journal reads a priority only at the start of a line. With the line break written as a
// backslash and an n, the forged <0> stays in the middle of the line and is plain text.
TEST(SystemLog, OutsideTextCannotSplitALineOrSetItsPriority) {
    struct Case {
        const char* what;
        std::string message;
        std::string written;
    };
    // The explicit length 7 keeps the NUL and the DEL after it in the message; built from the bare
    // literal, the string would end at the NUL. The C1 controls take two bytes each in UTF-8 but
    // are written as one code point.
    const std::vector<Case> cases{
        {"a line break and a forged priority", "응답: 첫 줄\n<0>가짜 기록", "응답: 첫 줄\\n<0>가짜 기록"},
        {"carriage return and tab", "a\r\tb", "a\\r\\tb"},
        {"other C0 controls and DEL", std::string("\x1b[31m\x00\x7f", 7), "\\x1b[31m\\x00\\x7f"},
        {"C1 controls (NEL)", "a\u0085b\u009bc", "a\\u0085b\\u009bc"},
        {"text without controls is kept", "키체인 오류 -1003 (\"é\" 100%)", "키체인 오류 -1003 (\"é\" 100%)"},
    };
    for (const bool journal : {true, false}) {
        if (journal) {
            qputenv("JOURNAL_STREAM", QByteArray("8:12345"));
        } else {
            qunsetenv("JOURNAL_STREAM");
        }
        const auto log = makeSystemLog();
        for (const Case& c : cases) {
            testing::internal::CaptureStderr();
            log->write("summary", LogLevel::error, c.message);
            const std::string prefix = journal ? "<3>" : "app.wordlark.Wordlark error ";
            EXPECT_EQ(testing::internal::GetCapturedStderr(), prefix + "[summary] " + c.written + "\n")
                << c.what << (journal ? " (journal)" : "");
        }
    }
    qunsetenv("JOURNAL_STREAM");
}

} // namespace
} // namespace wordlark
