/*
 * Checks how history entries are written to JSON and read back, along with the text forms of their
 * ids and dates. The helpers at the top build instants, ids, a sample entry and JSON text in which
 * one field is changed. The encoding tests compare exact text or decode it again. The rejection
 * tests start mostly from a valid entry with one field spoiled, so the expected message can be
 * tied to that field. Ids and dates also have tables of their own, where nullopt marks text that
 * must be refused.
 */
#include "history/history_codec.h"
#include "history/internet_date.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace wordlark {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

// The calendar date becomes a count of days since 1970, to which the time of day is added.
// Left-out arguments mean midnight, so utc(2026, 3, 5) is 00:00:00Z on 5 March.
system_clock::time_point utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// A mistyped id fails the test, but the helper still returns a default Uuid, so the empty optional
// is not dereferenced. ASSERT_TRUE is no option here, because it can only return from a void
// function.
Uuid uuid(std::string_view text) {
    const std::optional<Uuid> parsed = Uuid::parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(Uuid());
}

// Has a summary and a model name but no `heard`, so the tests that use it meet both set and unset
// optional fields.
HistoryEntry polishedEntry() {
    HistoryEntry entry;
    entry.id = uuid("0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B");
    entry.date = utc(2026, 3, 5, 9, 5);
    entry.seconds = 12.5;
    entry.transcript = "회의는 3시";
    entry.summary = "회의는 3시입니다.";
    entry.modelName = "Haiku 5.5";
    return entry;
}

// A valid entry object with one field replaced or, given nullopt, removed.
std::string entryJson(std::string_view key, std::optional<std::string_view> value) {
    // `value` is raw JSON, so a string must bring its own quotes: entryJson("id", "7") writes the
    // number 7 as the id. An empty key with nullopt matches no field and gives the valid entry
    // unchanged.
    std::string json = "[{";
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"id", R"("0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B")"},
        {"date", R"("2026-03-05T09:05:00Z")"},
        {"seconds", "12.5"},
        {"transcript", R"("회의")"},
    };
    // Cleared only once a field has been written, so removing "id", the first one, does not leave
    // a comma at the start.
    bool first = true;
    for (auto [name, text] : fields) {
        if (name == key) {
            if (!value) {
                continue;
            }
            text = *value;
        }
        json += first ? "" : ",";
        json += '"' + std::string(name) + "\":" + std::string(text);
        first = false;
    }
    // A key outside the four above is added at the end. With nullopt there is nothing to add, so
    // asking to remove "summary" also gives the plain valid entry.
    if (key != "id" && key != "date" && key != "seconds" && key != "transcript" && value) {
        json += ",\"" + std::string(key) + "\":" + std::string(*value);
    }
    return json + "}]";
}

// Comparing the exact text also fixes that there are no spaces between tokens and that the unset
// `heard` is left out rather than written as null.
TEST(HistoryCodec, EncodesOneEntryCompactlyInKeyOrder) {
    EXPECT_EQ(HistoryCodec::encode({polishedEntry()}),
              R"([{"id":"0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B","date":"2026-03-05T09:05:00Z","seconds":12.5,)"
              R"("transcript":"회의는 3시","summary":"회의는 3시입니다.","modelName":"Haiku 5.5"}])");
    EXPECT_EQ(HistoryCodec::encode({}), "[]");
}

// Between them the entries cover quotes, backslashes and control characters that need escaping, a
// `heard` without a summary, an entry with few fields set, and an instant one second before 1970.
// The 0.1 has no exact binary form, so it must be written with enough digits to give the same
// double again.
TEST(HistoryCodec, RoundTripsEntries) {
    HistoryEntry corrected;
    corrected.id = uuid("A0B1C2D3-E4F5-4677-8899-AABBCCDDEEFF");
    corrected.date = utc(2026, 3, 4, 23, 59, 59);
    corrected.seconds = 3;
    corrected.transcript = "줄\n바꿈과 \"따옴표\", \\ 그리고 \t탭";
    corrected.heard = "클로드 코드";
    HistoryEntry bare;
    bare.date = utc(1969, 12, 31, 23, 59, 59);
    bare.seconds = 0.1;
    const std::vector<HistoryEntry> entries = {polishedEntry(), corrected, bare};
    EXPECT_EQ(HistoryCodec::decode(HistoryCodec::encode(entries)), entries);
}

// The 750 ms are cut off, not rounded: rounding would give 09:05:01.
TEST(HistoryCodec, DropsTheFractionOfASecond) {
    HistoryEntry entry = polishedEntry();
    entry.date += 750ms;
    const std::string json = HistoryCodec::encode({entry});
    EXPECT_THAT(json, HasSubstr(R"("date":"2026-03-05T09:05:00Z")"));
    EXPECT_EQ(HistoryCodec::decode(json).at(0).date, utc(2026, 3, 5, 9, 5));
}

// The bytes FF and FE cannot occur in UTF-8, and each one comes back as U+FFFD, which is EF BF BD.
// JSON has no form for NaN or infinity, and the decoder refuses a null "seconds", so the encoder
// has to write a number in their place, which reads back as 0.
TEST(HistoryCodec, NeverFailsToEncode) {
    HistoryEntry entry = polishedEntry();
    entry.transcript = "ab\xff\xfe";
    entry.seconds = std::numeric_limits<double>::quiet_NaN();
    const std::vector<HistoryEntry> decoded = HistoryCodec::decode(HistoryCodec::encode({entry}));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].transcript, "ab\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(decoded[0].seconds, 0);

    entry.seconds = std::numeric_limits<double>::infinity();
    EXPECT_EQ(HistoryCodec::decode(HistoryCodec::encode({entry})).at(0).seconds, 0);
}

// The first text lacks the three optional fields, the second has them as null, and both must read
// as unset. The empty transcript in the second is accepted: the field has to be present, not
// filled.
TEST(HistoryCodec, OptionalFieldsMayBeMissingOrNull) {
    const std::vector<HistoryEntry> missing = HistoryCodec::decode(entryJson("summary", std::nullopt));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].summary, std::nullopt);
    EXPECT_EQ(missing[0].transcript, "회의");
    EXPECT_EQ(missing[0].seconds, 12.5);
    EXPECT_EQ(missing[0].date, utc(2026, 3, 5, 9, 5));

    const std::vector<HistoryEntry> nulls = HistoryCodec::decode(
        R"([{"id":"0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B","date":"2026-03-05T09:05:00Z","seconds":1,)"
        R"("transcript":"","summary":null,"modelName":null,"heard":null}])");
    ASSERT_EQ(nulls.size(), 1u);
    EXPECT_EQ(nulls[0].summary, std::nullopt);
    EXPECT_EQ(nulls[0].modelName, std::nullopt);
    EXPECT_EQ(nulls[0].heard, std::nullopt);
}

// The id is in lower case and returns in upper case, the unknown "extra" is ignored, and "seconds"
// may be an integer. 18:05:00.25 at +09:00 is 09:05:00.25 UTC, so decoding keeps the fraction that
// encoding drops.
TEST(HistoryCodec, AcceptsOtherWritersForms) {
    const std::vector<HistoryEntry> entries = HistoryCodec::decode(
        R"([{"id":"0f8e2a4c-1b3d-4e5f-8a9b-0c1d2e3f4a5b","date":"2026-03-05T18:05:00.25+09:00",)"
        R"("seconds":12,"transcript":"회의","extra":{"nested":[1,2]},"summary":"요약"}])");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id.string(), "0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B");
    EXPECT_EQ(entries[0].date, utc(2026, 3, 5, 9, 5) + 250ms);
    EXPECT_EQ(entries[0].seconds, 12);
    EXPECT_EQ(entries[0].summary, "요약");
    EXPECT_EQ(HistoryCodec::decode("[]"), std::vector<HistoryEntry>{});
}

TEST(HistoryCodec, RejectsMalformedTextAsAWhole) {
    struct Case {
        const char* what;
        std::string json;
        // Only a part of the error text, so the rest of the wording may change.
        std::string_view message;
    };
    // Some rows are less plain than their labels. The truncated text ends inside the id's string.
    // C3 opens a two-byte UTF-8 sequence that 28 cannot continue. The 100000 nested arrays are
    // well-formed, so they must get past the parser without exhausting the stack and fail because
    // entry 0 is an array. 1e400 is above the largest double, about 1.8e308.
    const Case cases[] = {
        {"seconds as a string", entryJson("seconds", R"("12.5")"), "\"seconds\" is not a number"},
        {"seconds null", entryJson("seconds", "null"), "\"seconds\" is missing"},
        {"missing id", entryJson("id", std::nullopt), "\"id\" is missing"},
        {"id as a number", entryJson("id", "7"), "\"id\" is not a string"},
        {"id not a UUID", entryJson("id", R"("0F8E2A4C1B3D4E5F8A9B0C1D2E3F4A5B")"), "\"id\" is not a UUID"},
        {"missing date", entryJson("date", std::nullopt), "\"date\" is missing"},
        {"date without zone", entryJson("date", R"("2026-03-05T09:05:00")"), "\"date\" is not an ISO 8601"},
        {"date as seconds", entryJson("date", "794394300"), "\"date\" is not a string"},
        {"missing transcript", entryJson("transcript", std::nullopt), "\"transcript\" is missing"},
        {"transcript as an array", entryJson("transcript", "[]"), "\"transcript\" is not a string"},
        {"summary as a number", entryJson("summary", "1"), "\"summary\" is not a string"},
        {"heard as an object", entryJson("heard", "{}"), "\"heard\" is not a string"},
        {"top level object", R"({"entries":[]})", "not a JSON array"},
        {"entry not an object", R"([1])", "entry 0 is not an object"},
        {"truncated", entryJson("", std::nullopt).substr(0, 40), "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"invalid UTF-8", entryJson("transcript", "\"\xC3\x28\""), "not valid JSON"},
        {"trailing text", "[] []", "not valid JSON"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), "entry 0 is not an object"},
        {"seconds beyond a double", entryJson("seconds", "1e400"), "not valid JSON"},
    };
    for (const Case& c : cases) {
        // A row that is wrongly accepted is recorded and the loop goes on, so one run reports the
        // failures of the whole table. An exception of another type is not caught here and fails
        // the test.
        try {
            HistoryCodec::decode(c.json);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const HistoryDecodeError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
        }
    }
}

TEST(HistoryCodec, ABadSecondEntryFailsTheFile) {
    // Cutting off the closing bracket leaves the array open for a second entry. The good first
    // entry must not be returned on its own.
    const std::string good = entryJson("", std::nullopt);
    const std::string json = good.substr(0, good.size() - 1) + R"(,{"id":"x"}])";
    EXPECT_THROW(HistoryCodec::decode(json), HistoryDecodeError);
}

TEST(Uuid, ParsesTheHyphenatedFormInEitherCase) {
    struct Case {
        std::string_view text;
        std::optional<std::string_view> canonical;
    };
    // The refused forms differ from a valid id in one respect each: a digit too few or too many, a
    // hyphen moved by one place, a G that is no hex digit, and braces. The last two keep the
    // length of 36, as does the moved hyphen, so a length check alone would let them through.
    const Case cases[] = {
        {"0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B", "0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B"},
        {"0f8e2a4c-1b3d-4e5f-8a9b-0c1d2e3f4a5b", "0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5B"},
        {"0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5", std::nullopt},
        {"0F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5BB", std::nullopt},
        {"0F8E2A4C1-B3D-4E5F-8A9B-0C1D2E3F4A5B", std::nullopt},
        {"0F8E2A4G-1B3D-4E5F-8A9B-0C1D2E3F4A5B", std::nullopt},
        {"{F8E2A4C-1B3D-4E5F-8A9B-0C1D2E3F4A5}", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Uuid> parsed = Uuid::parse(c.text);
        // Stops at a mismatch, so `canonical` is known to hold a value when it is read below.
        ASSERT_EQ(parsed.has_value(), c.canonical.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->string(), *c.canonical);
        }
    }
    EXPECT_EQ(Uuid().string(), "00000000-0000-0000-0000-000000000000");
}

TEST(InternetDate, FormatsUtcWithWholeSeconds) {
    EXPECT_EQ(InternetDate::format(utc(2026, 3, 5, 9, 5)), "2026-03-05T09:05:00Z");
    // Rounding up the 999 ms would carry into the year 2027.
    EXPECT_EQ(InternetDate::format(utc(2026, 12, 31, 23, 59, 59) + 999ms), "2026-12-31T23:59:59Z");
    // Before 1970 a fraction still rounds toward the past, never into the next second.
    EXPECT_EQ(InternetDate::format(utc(1969, 12, 31, 23, 59, 59) + 500ms), "1969-12-31T23:59:59Z");
    EXPECT_EQ(InternetDate::format(utc(2024, 2, 29, 0, 0, 1)), "2024-02-29T00:00:01Z");
}

TEST(InternetDate, ParsesInternetDateTimes) {
    struct Case {
        std::string_view text;
        std::optional<system_clock::time_point> expected;
    };
    // An offset is subtracted to reach UTC: 18:05 at +09:00 and 04:35 at -04:30 are both 09:05Z.
    // Fraction digits beyond the ninth are dropped. The refused rows include a 29 February outside
    // a leap year, hour 24, second 60, an offset without a colon and a trailing space. Signed
    // 64-bit nanoseconds reach about 292 years either side of 1970, which leaves out the years 1
    // and 9999.
    const Case cases[] = {
        {"2026-03-05T09:05:00Z", utc(2026, 3, 5, 9, 5)},
        {"2026-03-05T09:05:00.5Z", utc(2026, 3, 5, 9, 5) + 500ms},
        {"2026-03-05T09:05:00.123456789123Z", utc(2026, 3, 5, 9, 5) + 123456789ns},
        {"2026-03-05T18:05:00+09:00", utc(2026, 3, 5, 9, 5)},
        {"2026-03-05T04:35:00-04:30", utc(2026, 3, 5, 9, 5)},
        {"2026-03-05T09:05:00+00:00", utc(2026, 3, 5, 9, 5)},
        {"2024-02-29T23:59:59Z", utc(2024, 2, 29, 23, 59, 59)},
        {"2026-03-05 09:05:00Z", std::nullopt},
        {"2026-03-05T09:05:00", std::nullopt},
        {"2026-03-05T09:05Z", std::nullopt},
        {"2026-3-05T09:05:00Z", std::nullopt},
        {"2026-02-29T09:05:00Z", std::nullopt},
        {"2026-13-01T09:05:00Z", std::nullopt},
        {"2026-03-05T24:00:00Z", std::nullopt},
        {"2026-03-05T09:60:00Z", std::nullopt},
        {"2026-03-05T09:05:60Z", std::nullopt},
        {"2026-03-05T09:05:00.Z", std::nullopt},
        {"2026-03-05T09:05:00+0900", std::nullopt},
        {"2026-03-05T09:05:00+24:00", std::nullopt},
        {"2026-03-05T09:05:00Z ", std::nullopt},
        {"2026-03-05", std::nullopt},
        {"", std::nullopt},
        // Beyond the clock's range.
        {"9999-12-31T00:00:00Z", std::nullopt},
        {"0001-01-01T00:00:00Z", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InternetDate::parse(c.text), c.expected) << c.text;
    }
}

} // namespace
} // namespace wordlark
