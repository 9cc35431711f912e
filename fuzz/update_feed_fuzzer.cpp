// The update feed as downloaded: every release read from it carries a dotted numeric version and an address
// the updater may open, and the newest is one of them with no other after it. The input is also read as a
// version by itself.

#include "fuzz_check.h"
#include "platform/appcast.h"

#include <algorithm>

using namespace wordlark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytes(data, size);
    if (const auto version = Appcast::parseVersion(input)) {
        fuzz::require(!version->empty(), "a version has at least one number");
        fuzz::require(Appcast::compareVersions(*version, *version) == 0, "a version equals itself");
    }

    const auto releases =
        Appcast::parseFeed(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!releases) {
        return 0;
    }
    for (const Appcast::Release& release : *releases) {
        fuzz::require(Appcast::parseVersion(release.version).has_value(), "a release has a dotted version");
        fuzz::require(Appcast::isSecureAddress(release.download), "a release's address may be opened");
    }
    const auto newest = Appcast::newest(*releases);
    fuzz::require(newest.has_value() == !releases->empty(), "a feed with releases has a newest one");
    if (newest) {
        fuzz::require(std::find(releases->begin(), releases->end(), *newest) != releases->end(),
                      "the newest release is one of the feed's");
        const auto newestVersion = *Appcast::parseVersion(newest->version);
        for (const Appcast::Release& release : *releases) {
            fuzz::require(Appcast::compareVersions(*Appcast::parseVersion(release.version), newestVersion) <=
                              0,
                          "no release comes after the newest");
        }
    }
    return 0;
}
