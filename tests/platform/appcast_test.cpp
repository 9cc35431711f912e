/*
 * Pins down how an update feed becomes a list of releases and how the newest of them is chosen.
 * Version strings are parsed into lists of numbers, the numbers are compared, and download
 * addresses pass a security check. The feed tests then run these rules together on whole XML
 * documents. A usable feed without items gives an empty list, while a feed that cannot be used
 * gives no list.
 */
#include "platform/appcast.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Version = std::vector<std::uint64_t>;

TEST(AppcastVersion, ReadsDottedNumbersOnly) {
    // Blanks around the text are dropped, but a blank inside refuses it, as does any empty piece
    // or sign. 18446744073709551615 is the largest 64-bit value. One more must give no version,
    // because a wrapped number would compare as a very old one.
    const struct {
        const char* text;
        std::optional<Version> expected;
    } cases[] = {
        {"1", Version{1}},
        {"0.1.0", Version{0, 1, 0}},
        {" 2.10.3\n", Version{2, 10, 3}},
        {"18446744073709551615", Version{18446744073709551615ULL}},
        {"", std::nullopt},
        {"1.", std::nullopt},
        {".1", std::nullopt},
        {"1..2", std::nullopt},
        {"v1.2", std::nullopt},
        {"1.2-beta", std::nullopt},
        {"1.-2", std::nullopt},
        {"+1", std::nullopt},
        {"1 2", std::nullopt},
        {"18446744073709551616", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Appcast::parseVersion(c.text), c.expected) << c.text;
    }
}

TEST(AppcastVersion, ComparesPieceByPieceAsNumbers) {
    // Missing pieces count as zero: {1, 2} equals {1, 2, 0} but is less than {1, 2, 1}. {1, 10}
    // beats {1, 9} because 10 and 9 are compared as numbers, where text order would put 10 first.
    const struct {
        Version a;
        Version b;
        std::strong_ordering expected;
    } cases[] = {
        {{1, 10}, {1, 9}, std::strong_ordering::greater},
        {{1, 2}, {1, 2, 0}, std::strong_ordering::equal},
        {{1, 2, 0, 0}, {1, 2}, std::strong_ordering::equal},
        {{1, 2}, {1, 2, 1}, std::strong_ordering::less},
        {{2}, {1, 99, 99}, std::strong_ordering::greater},
        {{0, 1, 0}, {0, 1, 0}, std::strong_ordering::equal},
        {{0}, {0, 0, 1}, std::strong_ordering::less},
    };
    // The expected order is turned round for the swapped call: greater becomes 0 <=> greater,
    // which is less, and equal stays equal.
    for (const auto& c : cases) {
        EXPECT_EQ(Appcast::compareVersions(c.a, c.b), c.expected);
        // The order is the same seen from the other side.
        EXPECT_EQ(Appcast::compareVersions(c.b, c.a), 0 <=> (c.expected <=> 0));
    }
}

TEST(AppcastAddress, OnlyHttpsOrThisMachineInTheClear) {
    // Plain http passes only for the loopback hosts, with or without a port. An https address
    // without a host fails too, so the scheme alone is not enough.
    const struct {
        const char* address;
        bool expected;
    } cases[] = {
        {"https://example.com/feed.xml", true},
        {"http://127.0.0.1:8080/feed.xml", true},
        {"http://localhost/feed.xml", true},
        {"http://[::1]:9000/feed.xml", true},
        {"http://example.com/feed.xml", false},
        {"ftp://example.com/feed.xml", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Appcast::isSecureAddress(QUrl(QString::fromUtf8(c.address))), c.expected) << c.address;
    }
}

// Wraps the items in a complete feed. The root declares the sparkle prefix, without which the
// prefixed names in the items would belong to no namespace.
QByteArray feed(const QByteArray& items) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Wordlark</title>
)" + items +
           R"(
  </channel>
</rss>)";
}

TEST(AppcastFeed, ReadsTheVersionAndAddressOfEachRelease) {
    const QByteArray items = R"(
    <item>
      <title>0.2.0</title>
      <enclosure url="https://example.com/wordlark-0.2.0.tar.gz" sparkle:shortVersionString="0.2.0"
                 sparkle:version="20" length="100" type="application/octet-stream"/>
    </item>
    <item>
      <sparkle:version>0.3.1</sparkle:version>
      <enclosure url="https://example.com/wordlark-0.3.1.tar.gz"/>
    </item>
    <item>
      <sparkle:shortVersionString>0.1.5</sparkle:shortVersionString>
      <sparkle:version>105</sparkle:version>
      <enclosure url="https://example.com/wordlark-0.1.5.tar.gz" sparkle:version="999"/>
    </item>
    <item>
      <enclosure url="https://example.com/nightly.tar.gz" sparkle:shortVersionString="nightly"
                 sparkle:version="0.4"/>
    </item>
    <item><title>no enclosure</title><sparkle:version>9.0</sparkle:version></item>
    <item><enclosure url="http://example.com/plain.tar.gz" sparkle:version="9.1"/></item>
    <item><enclosure url="https://example.com/unversioned.tar.gz"/></item>
)";
    // Four of the seven items survive, in feed order. The third has three candidates: its short
    // version 0.1.5 wins over 105 and over the 999 on the enclosure. The last three items drop out
    // for lack of an enclosure, of a secure address and of a version.
    const std::vector<Appcast::Release> expected = {
        {"0.2.0", QUrl(QStringLiteral("https://example.com/wordlark-0.2.0.tar.gz"))},
        {"0.3.1", QUrl(QStringLiteral("https://example.com/wordlark-0.3.1.tar.gz"))},
        {"0.1.5", QUrl(QStringLiteral("https://example.com/wordlark-0.1.5.tar.gz"))},
        // A short version that is not a number gives way to the version.
        {"0.4", QUrl(QStringLiteral("https://example.com/nightly.tar.gz"))},
    };
    const auto releases = Appcast::parseFeed(feed(items));
    ASSERT_TRUE(releases.has_value());
    EXPECT_EQ(*releases, expected);
    // 0.4 is newer than 0.3.1 because 4 is greater than 3 in the second piece, and the missing
    // third piece does not matter.
    EXPECT_EQ(Appcast::newest(*releases), expected[3]);
}

TEST(AppcastFeed, AFeedWithoutReleasesIsEmptyAndBrokenFeedsAreNone) {
    EXPECT_EQ(Appcast::parseFeed(feed("")), std::vector<Appcast::Release>{});
    EXPECT_EQ(Appcast::newest({}), std::nullopt);

    // An rss root without a channel is refused as well. The chopped document loses the six bytes
    // of its closing rss tag, and its item is never closed either, so a transfer that ends early
    // is not taken for a short feed.
    const QByteArray broken[] = {
        "",
        "not xml at all",
        "<html><body>Not found</body></html>",
        "<rss version=\"2.0\"></rss>",
        feed("<item><enclosure url=\"https://example.com/a.tar.gz\" sparkle:version=\"1.0\"/>").chopped(6),
        // Items, but not one that can be used.
        feed("<item><enclosure url=\"https://example.com/a.tar.gz\" sparkle:version=\"soon\"/></item>"),
        // A prefix that names no namespace.
        "<rss><channel><item><enclosure url=\"https://example.com/a\" "
        "spark:version=\"1\"/></item></channel></rss>",
    };
    for (const QByteArray& document : broken) {
        EXPECT_EQ(Appcast::parseFeed(document), std::nullopt) << document.constData();
    }
}

} // namespace
} // namespace wordlark
