/*
 * Turns the bytes of an RSS feed into a list of releases and picks the highest of them. parseFeed
 * walks the XML once with a forward-only reader and lends it to readItem, which gathers an item's
 * fields; ItemFields::release then decides whether they make a usable release. Because all these
 * functions share the one reader, each helper must leave it on the end tag of the element it was
 * given, or the loops of its caller lose their place. newest works on the finished list and parses
 * the version texts again to compare them.
 */
#include "platform/appcast.h"

#include <QHostAddress>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>

namespace wordlark::Appcast {

namespace {

// Compared with the URI the reader resolves, so the feed may bind any prefix to it.
const QString sparkleNamespace = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What one item says; the short version is the one people read and the release is known by.
struct ItemFields {
    std::optional<std::string> shortVersion;
    std::optional<std::string> version;
    QUrl enclosure;
    // Set even when the address turns out unusable, so the item's first enclosure counts and a
    // later one is skipped.
    bool hasEnclosure = false;

    std::optional<Release> release() const {
        if (!hasEnclosure || !isSecureAddress(enclosure)) {
            return std::nullopt;
        }
        // A short version that is not dotted numbers falls back to the other one: "2.0 beta" with
        // version "2045" gives the release "2045". The text is kept as written, not rebuilt from
        // the parsed numbers.
        for (const auto& candidate : {shortVersion, version}) {
            if (candidate && parseVersion(*candidate)) {
                return Release{*candidate, enclosure};
            }
        }
        return std::nullopt;
    }
};

std::string trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

void readEnclosure(QXmlStreamReader& reader, ItemFields& item) {
    const QXmlStreamAttributes attributes = reader.attributes();
    item.hasEnclosure = true;
    // StrictMode makes a malformed address invalid instead of repairing it, and isSecureAddress
    // then refuses it, as it does the empty one left by a missing attribute.
    item.enclosure = QUrl(attributes.value(QStringLiteral("url")).toString().trimmed(), QUrl::StrictMode);
    // Without this check a missing attribute would overwrite with empty text what an earlier
    // element of the item gave. When both are there, the later in the document wins.
    if (attributes.hasAttribute(sparkleNamespace, QStringLiteral("shortVersionString"))) {
        item.shortVersion =
            trimmed(attributes.value(sparkleNamespace, QStringLiteral("shortVersionString")).toString());
    }
    if (attributes.hasAttribute(sparkleNamespace, QStringLiteral("version"))) {
        item.version = trimmed(attributes.value(sparkleNamespace, QStringLiteral("version")).toString());
    }
    reader.skipCurrentElement();
}

ItemFields readItem(QXmlStreamReader& reader) {
    ItemFields item;
    while (reader.readNextStartElement()) {
        const bool sparkle = reader.namespaceUri() == sparkleNamespace;
        if (reader.namespaceUri().isEmpty() && reader.name() == QStringLiteral("enclosure") &&
            !item.hasEnclosure) {
            readEnclosure(reader, item);
        } else if (sparkle && reader.name() == QStringLiteral("shortVersionString")) {
            // By default a child element inside the text would be a reader error, which would make
            // parseFeed refuse the whole feed.
            item.shortVersion = trimmed(reader.readElementText(QXmlStreamReader::SkipChildElements));
        } else if (sparkle && reader.name() == QStringLiteral("version")) {
            item.version = trimmed(reader.readElementText(QXmlStreamReader::SkipChildElements));
        } else {
            reader.skipCurrentElement();
        }
    }
    return item;
}

} // namespace

bool isSecureAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) {
        return false;
    }
    if (address.scheme() == QStringLiteral("https")) {
        return true;
    }
    const QHostAddress host(address.host());
    return address.scheme() == QStringLiteral("http") &&
           (host.isLoopback() || address.host() == QStringLiteral("localhost"));
}

std::optional<std::vector<std::uint64_t>> parseVersion(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::uint64_t> pieces;
    for (;;) {
        const std::size_t dot = text.find('.');
        // At the last piece `dot` is npos and substr takes all that is left.
        const std::string_view piece = text.substr(0, dot);
        std::uint64_t number = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The number must fill its whole piece: "1..2" and "1." have an empty piece, "1.2b" stops
        // before the b, "-1" has a sign that an unsigned number does not take, and a number beyond
        // 64 bits reports an error.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
            return std::nullopt;
        }
        pieces.push_back(number);
        if (dot == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(dot + 1);
    }
}

std::strong_ordering compareVersions(const std::vector<std::uint64_t>& a,
                                     const std::vector<std::uint64_t>& b) {
    // Comparing the vectors directly would put {1, 2, 0} after {1, 2}, so the shorter one is read
    // as if filled up with zeros.
    const std::size_t length = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t left = i < a.size() ? a[i] : 0;
        const std::uint64_t right = i < b.size() ? b[i] : 0;
        if (left != right) {
            return left <=> right;
        }
    }
    return std::strong_ordering::equal;
}

std::optional<std::vector<Release>> parseFeed(const QByteArray& document) {
    QXmlStreamReader reader(document);
    if (!reader.readNextStartElement() || reader.name() != QStringLiteral("rss")) {
        return std::nullopt;
    }
    std::vector<Release> releases;
    bool sawChannel = false;
    // Tells a feed without items, which gives an empty list, from one whose items are all
    // unusable, which gives none.
    int items = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() != QStringLiteral("channel")) {
            reader.skipCurrentElement();
            continue;
        }
        sawChannel = true;
        while (reader.readNextStartElement()) {
            if (reader.name() != QStringLiteral("item")) {
                reader.skipCurrentElement();
                continue;
            }
            ++items;
            if (const auto release = readItem(reader).release()) {
                releases.push_back(*release);
            }
        }
    }
    // Reading to the end catches what is broken after the last item.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    // An error stays set in the reader and ends the loops above early, so one check here is
    // enough. It also drops the releases read before the broken place.
    if (reader.hasError() || !sawChannel || (items > 0 && releases.empty())) {
        return std::nullopt;
    }
    return releases;
}

std::optional<Release> newest(const std::vector<Release>& releases) {
    // max_element keeps the first of equals, so of "1.2" and "1.2.0" the one earlier in the feed
    // is given.
    const auto highest = std::max_element(releases.begin(), releases.end(), [](const auto& a, const auto& b) {
        const std::vector<std::uint64_t> none;
        return compareVersions(parseVersion(a.version).value_or(none),
                               parseVersion(b.version).value_or(none)) < 0;
    });
    if (highest == releases.end()) {
        return std::nullopt;
    }
    return *highest;
}

} // namespace wordlark::Appcast
