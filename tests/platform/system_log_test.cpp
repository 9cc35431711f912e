#include "platform/log.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace wordlark {
namespace {

TEST(SystemLog, WritesOneLineWithSubsystemCategoryAndLevel) {
    qunsetenv("JOURNAL_STREAM");
    const auto log = makeSystemLog();
    const Logger logger(*log, "summary");
    testing::internal::CaptureStderr();
    logger.standard("크레딧이 모자라 구독으로 다시 다듬는다");
    logger.error("요약 호출 실패: 오류");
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
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<3>[paste] tmux에 넣지 못했다: x\n<5>[paste] y\n");
    qunsetenv("JOURNAL_STREAM");
}

} // namespace
} // namespace wordlark
