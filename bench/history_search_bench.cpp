#include "app/history/history_model.h"
#include "history/history_codec.h"
#include "history/history_log.h"
#include "history/uuid.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using wordlark::HistoryEntry;
using wordlark::HistoryModel;
namespace HistoryLog = wordlark::HistoryLog;

const std::chrono::system_clock::time_point now{std::chrono::seconds(1765000000)};

// Sentences of the kind people dictate; entries combine three of them, so texts vary in content and length.
const std::vector<std::string> sentences = {
    "오늘 회의에서 클로드 코드로 리팩토링한 PR을 깃허브에 올렸어요.",
    "소네트와 하이쿠 중에 어떤 모델이 더 나은지 비교해 봤어요.",
    "타입스크립트 컴포넌트의 타임아웃 문제는 엔드포인트 쪽 캐시 때문이었어요.",
    "데이터베이스 쿼리도 다시 봐야 해요.",
    "Next.js 배포 전에 MCP 서버 설정을 확인해 주세요.",
    "코드 리뷰가 끝나면 브랜치를 머지할게요.",
    "저녁에는 장을 보고 빨래를 개야 해요.",
    "내일 아침 아홉 시에 병원 예약이 있어요.",
    "파이썬 스크립트의 린트 경고도 정리했어요.",
    "ChatGPT와 Gemini 결과를 마크다운으로 정리해서 공유할게요.",
    "이번 주 금요일까지 보고서를 보내 주세요.",
    "고양이 사료가 다 떨어졌으니 주문해야 해요.",
};

// A week of dictations: every other one polished, newest first.
std::vector<HistoryEntry> week(std::size_t count) {
    std::vector<HistoryEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        HistoryEntry entry;
        entry.id = wordlark::randomUuid();
        entry.date = now - std::chrono::seconds(i * 100);
        entry.seconds = static_cast<double>(5 + i % 50);
        entry.transcript = sentences[i % sentences.size()] + " " + sentences[(i * 5 + 1) % sentences.size()] +
                           " " + sentences[(i * 7 + 3) % sentences.size()];
        if (i % 2 == 0) {
            entry.summary = "다듬은 글: " + entry.transcript;
            entry.modelName = "Sonnet 5.5";
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

class NoLog : public wordlark::Log {
public:
    void write(std::string_view, wordlark::LogLevel, std::string_view) override {}
};

// The queries of a search: a syllable found in about half the entries, a word found in a twelfth (as typed
// in lower case), a word found nowhere.
const std::vector<std::string> queries = {"회의", "gemini", "우주선"};

void matchingFiveThousand(benchmark::State& state) {
    const std::vector<HistoryEntry> entries = week(5000);
    const std::string& query = queries[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(HistoryLog::matching(entries, query));
    }
    state.SetLabel(query);
}
BENCHMARK(matchingFiveThousand)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A history folder holding 5,000 entries.
class StoredWeek {
public:
    StoredWeek() {
        QSaveFile file(QDir(folder_.path()).filePath(QStringLiteral("history.json")));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(wordlark::HistoryCodec::encode(week(5000))));
        file.commit();
    }

    std::unique_ptr<HistoryModel> open() {
        return std::make_unique<HistoryModel>(
            folder_.path(), log_, [](const std::string&) { return true; }, HistoryModel::Options{[] {
                return now;
            }});
    }

private:
    QTemporaryDir folder_;
    NoLog log_;
};

// One keystroke in the search field of a history of 5,000 entries: the filter and the row-by-row update of
// the result list, from an empty query to the query and back.
void keystrokeFiveThousand(benchmark::State& state) {
    StoredWeek stored;
    const std::unique_ptr<HistoryModel> model = stored.open();
    const QString query = QString::fromStdString(queries[static_cast<std::size_t>(state.range(0))]);
    bool narrowing = true;
    for (auto _ : state) {
        model->setQuery(narrowing ? query : QString());
        narrowing = !narrowing;
    }
    state.SetLabel(queries[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(keystrokeFiveThousand)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Opening a history of 5,000 entries at start: reading the file and making the lists.
void openFiveThousand(benchmark::State& state) {
    StoredWeek stored;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stored.open());
    }
}
BENCHMARK(openFiveThousand)->Unit(benchmark::kMillisecond);

// A finished dictation added to a history of 5,000 entries while a search is shown, saving included.
void addToFiveThousand(benchmark::State& state) {
    StoredWeek stored;
    const std::unique_ptr<HistoryModel> model = stored.open();
    model->setQuery(QStringLiteral("회의"));
    std::vector<HistoryEntry> said = week(1);
    for (auto _ : state) {
        said.front().id = wordlark::randomUuid();
        model->add(said.front());
    }
}
BENCHMARK(addToFiveThousand)->Unit(benchmark::kMillisecond);

} // namespace
