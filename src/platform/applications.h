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

// The XDG desktop entries of "$XDG_DATA_HOME/applications" (~/.local/share when unset) and of
// "<dir>/applications" for each dir of $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset), in that
// order: the first entry with a given desktop-file id decides, so a user's copy hides or renames a system
// one. Entries marked Hidden, and those that are not applications, are left out. An icon given by name is
// looked up in the hicolor theme and the pixmaps of the same folders, only when asked for: that is most of
// the time a scan takes.
std::unique_ptr<Applications> makeSystemApplications();

} // namespace wordlark
