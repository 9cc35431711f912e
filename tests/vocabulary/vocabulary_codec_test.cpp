/*
 * Pins the JSON form of the vocabulary: the exact text that encoding gives, and which texts
 * decoding accepts. Encoding repairs invalid UTF-8, while decoding refuses it along with any other
 * malformed part, so no partial list comes back.
 */
#include "vocabulary/vocabulary_codec.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

TEST(VocabularyCodec, EncodesCompactlyWithTermBeforeHeardAs) {
    const std::vector<VocabularyEntry> entries = {{"Claude", {"클로드", "클로우드"}}, {"토큰", {}}};
    EXPECT_EQ(VocabularyCodec::encode(entries),
              R"([{"term":"Claude","heardAs":["클로드","클로우드"]},{"term":"토큰","heardAs":[]}])");
    EXPECT_EQ(VocabularyCodec::encode({}), "[]");
}

TEST(VocabularyCodec, RoundTripsTheDefaults) {
    EXPECT_EQ(VocabularyCodec::decode(VocabularyCodec::encode(Vocabulary::defaults())),
              Vocabulary::defaults());
}

TEST(VocabularyCodec, EncodesInvalidUtf8AsReplacementCharacters) {
    // 0xff can never occur in UTF-8 and 0xc3 needs a byte after it. Each becomes U+FFFD, the bytes
    // EF BF BD, so such an entry does not come back as it went in.
    const std::string encoded = VocabularyCodec::encode({{"a\xff", {"\xc3"}}});
    EXPECT_EQ(VocabularyCodec::decode(encoded),
              (std::vector<VocabularyEntry>{{"a\xef\xbf\xbd", {"\xef\xbf\xbd"}}}));
}

TEST(VocabularyCodec, IgnoresUnknownKeys) {
    // The keys also stand in the reverse of the encoder's order, which decoding must not depend
    // on.
    EXPECT_EQ(VocabularyCodec::decode(R"([{"note":1,"heardAs":["b"],"term":"A"}])"),
              (std::vector<VocabularyEntry>{{"A", {"b"}}}));
}

TEST(VocabularyCodec, RefusesAnyMalformedPartOfTheText) {
    const std::string_view cases[] = {
        "",
        "{",
        R"({"term":"A","heardAs":[]})",
        R"([{"term":"A"}])",
        R"([{"heardAs":["a"]}])",
        R"([{"term":null,"heardAs":[]}])",
        R"([{"term":"A","heardAs":null}])",
        R"([{"term":1,"heardAs":[]}])",
        R"([{"term":"A","heardAs":"a"}])",
        R"([{"term":"A","heardAs":["a",2]}])",
        R"([{"term":"A","heardAs":[]},"B"])",
        "[{\"term\":\"\xff\",\"heardAs\":[]}]",
        R"([{"term":"A","heardAs":[]}] trailing)",
    };
    for (const std::string_view json : cases) {
        // The text is streamed into the message because the loop shares one assertion, and the
        // failing case could not be told otherwise.
        EXPECT_THROW(VocabularyCodec::decode(json), VocabularyDecodeError) << json;
    }
}

} // namespace
} // namespace wordlark
