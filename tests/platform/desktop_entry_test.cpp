/*
 * Turns the text of desktop entries into application records and checks which entries count as
 * applications. The file id is worked out from the path below the applications folder and serves
 * as the identifier when the entry has no window class. An entry that is hidden, incomplete or of
 * another type gives no record.
 */
#include "platform/desktop_entry.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

// The suffix stays on here; it is parse that takes it off for the identifier.
TEST(DesktopEntry, TheFileIdJoinsSubfoldersWithADash) {
    EXPECT_EQ(DesktopEntry::fileId("org.gnome.Terminal.desktop"), "org.gnome.Terminal.desktop");
    EXPECT_EQ(DesktopEntry::fileId("kde/org.kde.dolphin.desktop"), "kde-org.kde.dolphin.desktop");
    EXPECT_EQ(DesktopEntry::fileId("a/b/c.desktop"), "a-b-c.desktop");
}

TEST(DesktopEntry, ReadsTheApplicationItDescribes) {
    // Every case is parsed under the same file id, so org.gnome.Terminal in a result means that
    // the fallback was used. The last field of the record is false only for NoDisplay, which keeps
    // the entry, unlike Hidden. In the case with escapes, the file holds a backslash and s, which
    // becomes a blank, and two backslashes, which become one. The blank before the line end is
    // dropped. An action's NoDisplay must not leak into the main group.
    const struct {
        const char* label;
        std::string_view text;
        std::optional<InstalledApplication> application;
    } cases[] = {
        {"the desktop-file id without its suffix names it",
         "[Desktop Entry]\nType=Application\nName=Terminal\nIcon=org.gnome.Terminal\n",
         InstalledApplication{"org.gnome.Terminal", "Terminal", "org.gnome.Terminal", true}},
        {"StartupWMClass wins over the file id",
         "[Desktop Entry]\nType=Application\nName=Firefox\nStartupWMClass=firefox-esr\n",
         InstalledApplication{"firefox-esr", "Firefox", "", true}},
        {"Korean names first: ko_KR, then ko",
         "[Desktop Entry]\nName=Files\nName[ko]=파일\nName[ko_KR]=파일 관리자\nType=Application\n",
         InstalledApplication{"org.gnome.Terminal", "파일 관리자", "", true}},
        {"Name[ko] before Name",
         "[Desktop Entry]\nName=Files\nName[ko]=파일\nName[de]=Dateien\nType=Application\n",
         InstalledApplication{"org.gnome.Terminal", "파일", "", true}},
        {"NoDisplay keeps it but leaves it out of choosers",
         "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n",
         InstalledApplication{"org.gnome.Terminal", "Helper", "", false}},
        {"blanks around '=', comments, CRLF and escapes",
         "# comment\r\n[Desktop Entry]\r\nType = Application\r\nName =  My\\sApp\\\\x "
         "\r\nIcon=/opt/app/icon.png\r\n",
         InstalledApplication{"org.gnome.Terminal", "My App\\x", "/opt/app/icon.png", true}},
        {"keys of other groups do not count",
         "[Desktop Entry]\nType=Application\nName=Editor\n[Desktop Action new]\nName=New "
         "Window\nNoDisplay=true\n",
         InstalledApplication{"org.gnome.Terminal", "Editor", "", true}},
        {"the first of a repeated key counts", "[Desktop Entry]\nType=Application\nName=First\nName=Second\n",
         InstalledApplication{"org.gnome.Terminal", "First", "", true}},
        {"Hidden removes it", "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n", std::nullopt},
        {"a link is not an application", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n",
         std::nullopt},
        {"no name", "[Desktop Entry]\nType=Application\nExec=tool\n", std::nullopt},
        {"keys outside the main group", "Type=Application\nName=Loose\n[Other]\nType=Application\n",
         std::nullopt},
        {"not an entry at all", "\x01\x02 binary", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopEntry::parse(c.text, "org.gnome.Terminal.desktop"), c.application) << c.label;
    }
}

// Without its suffix this id is empty, and there is no StartupWMClass to take its place. An
// application without an identifier could not be told from others, so the otherwise valid entry is
// refused.
TEST(DesktopEntry, AnIdThatIsOnlyTheSuffixNamesNothing) {
    EXPECT_EQ(DesktopEntry::parse("[Desktop Entry]\nType=Application\nName=X\n", ".desktop"), std::nullopt);
}

} // namespace
} // namespace wordlark
