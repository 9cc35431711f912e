#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wordlark {

// Where a check for a newer version stands.
struct UpdateCheck {
    enum class Result {
        // The feed is being read.
        checking,
        // The feed offers a newer version: `version`, to be fetched from `download`.
        newer,
        // Nothing newer than the running version.
        upToDate,
        // This build names no feed.
        noFeed,
        // The feed could not be read or made no sense.
        failed,
    };

    Result result = Result::checking;
    // newer: the version offered.
    std::string version;
    // newer: its download address, fully encoded.
    std::string download;

    static UpdateCheck of(Result result) {
        UpdateCheck check;
        check.result = result;
        return check;
    }
    static UpdateCheck newer(std::string version, std::string download) {
        return {Result::newer, std::move(version), std::move(download)};
    }

    bool operator==(const UpdateCheck&) const = default;
};

// The program's updater: started at launch; the user may ask it to check now.
class SoftwareUpdate {
public:
    using Present = std::function<void(const UpdateCheck&)>;

    virtual ~SoftwareUpdate() = default;
    virtual void start() = 0;
    // A check the user asked for; what it finds is shown to the user.
    virtual void checkForUpdates() = 0;
};

} // namespace wordlark
