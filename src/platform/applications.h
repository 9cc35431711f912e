#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wordlark {

// An application installed for this user.
struct InstalledApplication {
    // What the frontmost-application port reports while this application is in front.
    std::string identifier;
    // Its name for display, in Korean when the application has one.
    std::string name;
    // The Icon value of its entry: an icon file, or the name of an icon of the icon theme; may be empty.
    std::string icon;
    // Offered to the user in an application chooser; false for helpers that ask not to be shown.
    bool listed = true;

    bool operator==(const InstalledApplication&) const = default;
};

// The applications installed on the desktop.
class Applications {
public:
    virtual ~Applications() = default;
    // Every installed application, in no particular order.
    virtual std::vector<InstalledApplication> installed() const = 0;
    // The file that shows an application's icon (see InstalledApplication::icon); empty when there is none.
    virtual std::string iconFile(const std::string& icon) const = 0;
};

} // namespace wordlark
