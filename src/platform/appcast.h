#pragma once

#include <QByteArray>
#include <QUrl>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordlark::Appcast {

// A version as dotted numbers ("1.10.2"); none when the text is anything else. Surrounding white space is
// ignored.
std::optional<std::vector<std::uint64_t>> parseVersion(std::string_view text);

// Numeric, piece by piece, missing pieces counting as 0 ("1.2" equals "1.2.0", "1.10" is after "1.9").
std::strong_ordering compareVersions(const std::vector<std::uint64_t>& a,
                                     const std::vector<std::uint64_t>& b);

// An address the updater may read or hand to the user: https, or plain http only to this machine (a
// feed or download read in the clear could be swapped on the way).
bool isSecureAddress(const QUrl& address);

// A release the feed offers.
struct Release {
    std::string version;
    QUrl download;
    bool operator==(const Release&) const = default;
};

// The releases of an RSS 2.0 feed whose items carry a version (the sparkle:shortVersionString or else the
// sparkle:version of the item's enclosure, as an attribute or as an element of the item) and an enclosure
// with a secure address. Items without a dotted numeric version or such an address are skipped.
// None when the document is not a well-formed RSS feed.
std::optional<std::vector<Release>> parseFeed(const QByteArray& document);

// The release with the highest version, none for an empty list.
std::optional<Release> newest(const std::vector<Release>& releases);

} // namespace wordlark::Appcast
