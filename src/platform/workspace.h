#pragma once

#include <QUrl>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace wordlark {

// The application whose window has the user's attention.
struct FrontmostApplication {
    // None when the window does not tell its process.
    std::optional<std::int32_t> processIdentifier;
    // The application's identifier; this program's own windows give appIdentifier.
    std::optional<std::string> identifier;

    bool operator==(const FrontmostApplication&) const = default;
};

// The desktop's handling of addresses and files, and its frontmost application.
class Workspace {
public:
    virtual ~Workspace() = default;
    // Opens the address with the application the desktop chose for it; false when nothing opened it.
    virtual bool openAddress(const QUrl& address) = 0;
    // None when no application is in front (or the desktop does not tell).
    virtual std::optional<FrontmostApplication> frontmostApplication() const = 0;
};

} // namespace wordlark
