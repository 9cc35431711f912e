/*
 * Times Vocabulary::correct on a fixed dictation with the default entries, and on generated texts
 * of 2,500 to 20,000 characters with a thousand generated entries. The generated words come from a
 * counter, so each run corrects the same text. Entries and texts are built before the timed loops.
 */
#include "vocabulary/vocabulary.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using wordlark::VocabularyEntry;
namespace Vocabulary = wordlark::Vocabulary;

// A dictation of the kind the defaults are for, about 300 characters.
const std::string dictation =
    "오늘 회의에서 클로드 코드로 리팩토링한 PR을 깃허브에 올렸고, 소네트와 하이쿠 중에 어떤 모델이 "
    "더 나은지 비교해 봤어요. 타입 스크립트 컴포넌트의 타임 아웃 문제는 엔드 포인트 쪽 캐시 때문이었고, "
    "데이타베이스 쿼리도 다시 봐야 해요. 넥스트 JS 배포 전에 엠씨피 서버 설정과 에이피아이 키체인 저장도 "
    "확인하고, 코드 리뷰가 끝나면 브렌치를 머지할게요. 지피티랑 제미나이 결과도 마크 다운으로 정리해서 "
    "공유할게요. 파이썬 스크립트의 린트 경고도 정리했어요.";

// Synthetic Korean words: two syllables from a counter, so forms are distinct and share prefixes.
std::string syllables(int n, int count) {
    std::string word;
    for (int i = 0; i < count; ++i) {
        // Unicode has 11172 precomposed Hangul syllables from U+AC00, so the result stays among
        // them. 7919 shares no factor with 11172, so first syllables repeat only after 11172
        // values of n. With n = 1 and i = 0 this gives U+CAEF.
        const char32_t c = 0xAC00 + static_cast<char32_t>((n * 7919 + i * 104729) % 11172);
        // These code points all take three UTF-8 bytes: U+CAEF becomes EC AB AF.
        word += static_cast<char>(0xE0 | (c >> 12));
        word += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        word += static_cast<char>(0x80 | (c & 0x3F));
    }
    return word;
}

std::vector<VocabularyEntry> thousandEntries() {
    std::vector<VocabularyEntry> entries;
    for (int i = 0; i < 1000; ++i) {
        entries.push_back(
            {"Term" + std::to_string(i), {syllables(i, 2) + " " + syllables(i, 1), syllables(i, 3)}});
    }
    return entries;
}

// Text of about `length` characters made of words that are sometimes heard-as forms, with particles.
std::string longText(std::size_t length, const std::vector<VocabularyEntry>& entries) {
    std::string text;
    std::size_t characters = 0;
    for (int i = 0; characters < length; ++i) {
        // The modulo needs at least one entry. Multiples of 5 step by 185 through the thousand
        // entries, reaching 200 of them before repeating.
        const std::string word =
            i % 5 == 0 ? entries[static_cast<std::size_t>(i * 37) % entries.size()].heardAs[0] + "가"
                       : syllables(i + 5000, 3);
        text += word + " ";
        // Counts characters, not bytes, and must match the word shapes: "AB A" with its particle
        // and trailing space is 6, three syllables and a space are 4.
        characters += i % 5 == 0 ? 6 : 4;
    }
    return text;
}

void correctDictation(benchmark::State& state) {
    const auto& entries = Vocabulary::defaults();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vocabulary::correct(dictation, entries));
    }
}
BENCHMARK(correctDictation)->Unit(benchmark::kMicrosecond);

void correctLongText(benchmark::State& state) {
    const auto entries = thousandEntries();
    const std::string text = longText(static_cast<std::size_t>(state.range(0)), entries);
    for (auto _ : state) {
        // Keeps the compiler from dropping a correction whose result is unused.
        benchmark::DoNotOptimize(Vocabulary::correct(text, entries));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(correctLongText)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
