/*
 * Registers the named scenes of the history page and of the home screen's list of recent
 * dictations. Each scene names a view and its size, and has a function that fills a ModelSet and
 * returns the properties the view is loaded with; one also has an action to run on the loaded
 * view. The registration is a static object, so its constructor runs without any call from here.
 */
#include "views/scenes.h"
#include "views/view_harness.h"

#include <QDir>

namespace wordlark::fakes {
namespace {

using namespace std::chrono_literals;

// The detail pane of the main window at its usual size, and the home screen's column within it.
constexpr QSize pane{636, 580};
constexpr QSize homeColumn{588, 520};

QVariantMap historyView(ModelSet& models) {
    return {{"model", QVariant::fromValue(models.history.get())}};
}

// RecentHistory takes the same model as HistoryView, but under the property name `history`.
QVariantMap recentHistory(ModelSet& models) {
    return {{"history", QVariant::fromValue(models.history.get())}};
}

// A few days of dictations: plain, corrected, polished, long.
void week(ModelSet& models) {
    // The arguments are the transcript, the polished text, the age, the length in seconds and the
    // words before correction. The entries go in from the oldest, 74 hours ago, to the newest, 3
    // minutes ago.
    models.addHistory("다음 주 월요일 오전 열 시에 디자인 리뷰 잡아 주세요", std::nullopt, 3 * 24h + 2h, 4.2);
    models.addHistory("Claude 코드로 PR 올렸어", "Claude Code로 PR을 올렸어요.", 26h, 7,
                      "클로드 코드로 피알 올렸어");
    models.addHistory("저녁에 장 보고 빨래 개기", std::nullopt, 5h, 3.1);
    models.addHistory("GitHub 이슈에 재현 방법 적어 두기", std::nullopt, 40min, 9,
                      "깃허브 이슈에 재현 방법 적어 두기");
    models.addHistory("회의 끝나고 소네트하고 하이쿠 비교한 거 정리해서 공유해 줘",
                      "회의가 끝나면 Sonnet과 Haiku를 비교한 내용을 정리해서 공유해 주세요.", 3min, 12.6);
}

void openFirstDisclosure(ViewHarness& harness) {
    // A card is addressed by the text it shows, here the polished one, so this has to match the
    // newest entry of week() letter for letter.
    harness.click(u"disclosure:회의가 끝나면 Sonnet과 Haiku를 비교한 내용을 정리해서 공유해 주세요.");
}

const std::string longTranscript =
    "오늘 회의에서 나온 이야기를 정리하면, 첫째로 배포 일정은 다음 주 수요일로 미루고 그 사이에 타임아웃 "
    "문제를 먼저 고치기로 했고, 둘째로 데이터베이스 쿼리는 캐시를 붙이기 전에 인덱스부터 다시 보기로 했어요. "
    "셋째로 고객 지원 쪽에서 들어온 요청 가운데 검색이 느리다는 이야기가 많아서 그 부분을 이번 스프린트에 "
    "넣기로 했고, 마지막으로 금요일 오후에는 다 같이 회고를 하기로 했어요.";

const SceneRegistration registration{{
    {"history-empty", "HistoryView", pane, historyView},
    {"history-full", "HistoryView", pane,
     [](ModelSet& models) {
         week(models);
         return historyView(models);
     }},
    {"history-no-result", "HistoryView", pane,
     [](ModelSet& models) {
         week(models);
         // No entry of week() contains this word, so the page shows that nothing was found.
         models.history->setQuery(QStringLiteral("우주선"));
         return historyView(models);
     }},
    {"history-trouble", "HistoryView", pane,
     [](ModelSet& models) {
         // A folder where the file should be makes saving fail. It has to exist before week() adds
         // entries, since adding is what saves.
         QDir().mkpath(models.folder.filePath(QStringLiteral("data/history.json")));
         week(models);
         return historyView(models);
     }},
    {"history-disclosure", "HistoryView", pane,
     [](ModelSet& models) {
         week(models);
         return historyView(models);
     },
     openFirstDisclosure},
    {"history-long",
     "HistoryView",
     {515, 480},
     [](ModelSet& models) {
         models.addHistory("<b>굵게</b> 쓰라고 했는데 그대로 나왔어", std::nullopt, 2h, 3);
         // The length is 221 seconds, written as 3 minutes and 41 seconds.
         models.addHistory(longTranscript, longTranscript, 10min, 3 * 60 + 41,
                           "오늘 회의에서 나온 이야기를 정리하면");
         return historyView(models);
     }},
    {"recent-history", "RecentHistory", homeColumn,
     [](ModelSet& models) {
         week(models);
         return recentHistory(models);
     }},
    {"recent-history-few", "RecentHistory", homeColumn,
     [](ModelSet& models) {
         models.addHistory("저녁에 장 보고 빨래 개기", std::nullopt, 5h, 3.1);
         return recentHistory(models);
     }},
    {"recent-history-empty", "RecentHistory", homeColumn, recentHistory},
}};

} // namespace
} // namespace wordlark::fakes
