/*
 * Checks the tmux argument lists and the parsing of the client list without starting tmux.
 * listClients asks for lines of activity and pane, activePane picks one pane from them, and
 * pasteBuffer and sendEnter take a pane as their target.
 */
#include "paste/tmux_wire.h"

#include <gtest/gtest.h>

namespace wordlark {
namespace {

using Args = std::vector<std::string>;

TEST(TmuxWireTest, CommandLines) {
    EXPECT_EQ(TmuxWire::listClients(), (Args{"list-clients", "-F", "#{client_activity}\t#{pane_id}"}));
    // The final dash makes tmux read the text from standard input. Load and paste must name the
    // same buffer, and -d deletes it after the paste.
    EXPECT_EQ(TmuxWire::loadBuffer(), (Args{"load-buffer", "-b", "wordlark", "-"}));
    EXPECT_EQ(TmuxWire::pasteBuffer("%12"),
              (Args{"paste-buffer", "-d", "-p", "-b", "wordlark", "-t", "%12"}));
    EXPECT_EQ(TmuxWire::sendEnter("%12"), (Args{"send-keys", "-t", "%12", "Enter"}));
}

struct PaneCase {
    const char* label;
    std::string_view output;
    std::optional<std::string> expected;
};

// A line counts only if, once empty pieces are dropped, it has exactly two fields: a whole signed
// 64-bit number and a pane that begins with %. Bad lines are skipped without ending the search, so
// 999 with pane 7 loses to 5 with %5. Among good lines the highest number wins and a tie keeps the
// first. Thus -3 beats -5, and 9223372036854775808, one above the largest value, is skipped.
TEST(TmuxWireTest, ActivePaneIsTheMostRecentlyActiveClients) {
    const std::vector<PaneCase> cases = {
        {"later client more recent", "100\t%1\n105\t%2\n", "%2"},
        {"earlier client more recent", "105\t%1\n100\t%2\n", "%1"},
        {"tie: the first listed", "100\t%1\n100\t%2\n", "%1"},
        {"single client, no final newline", "1734345600\t%0", "%0"},
        {"empty output", "", std::nullopt},
        {"only newlines", "\n\n\n", std::nullopt},
        {"blank lines between clients", "\n100\t%1\n\n\n105\t%2\n\n", "%2"},
        {"empty pieces dropped", "\t100\t\t%3\t\n", "%3"},
        {"three fields ignored", "100\t%1\tx\n", std::nullopt},
        {"one field ignored", "100\n", std::nullopt},
        {"three fields skipped, next line used", "900\t%9\tx\n100\t%1\n", "%1"},
        {"non-numeric activity", "abc\t%1\n", std::nullopt},
        {"activity with trailing junk", "12abc\t%1\n", std::nullopt},
        {"activity with leading space", " 120\t%1\n100\t%2\n", "%2"},
        {"fractional activity", "1.5\t%1\n", std::nullopt},
        {"pane without %", "100\t1\n", std::nullopt},
        {"bad pane does not win on activity", "999\t7\n5\t%5\n", "%5"},
        {"pane and activity swapped", "%1\t100\n", std::nullopt},
        {"plus sign", "+105\t%2\n100\t%1\n", "%2"},
        {"minus sign", "-5\t%1\n-3\t%2\n", "%2"},
        {"negative below zero", "0\t%1\n-1\t%2\n", "%1"},
        {"sign alone", "+\t%1\n-\t%2\n", std::nullopt},
        {"two signs", "+-5\t%1\n-+5\t%2\n--5\t%3\n++5\t%4\n", std::nullopt},
        {"largest 64-bit value", "9223372036854775807\t%9\n1\t%1\n", "%9"},
        {"smallest 64-bit value", "-9223372036854775808\t%9\n", "%9"},
        {"overflow skipped", "9223372036854775808\t%9\n1\t%1\n", "%1"},
        {"negative overflow skipped", "-9223372036854775809\t%9\n", std::nullopt},
        {"CRLF line ends", "100\t%1\r\n105\t%2\r\n", "%2"},
        {"only bad lines", "abc\t%1\n100\t2\n1\t2\t%3\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TmuxWire::activePane(c.output), c.expected) << c.label;
    }
}

} // namespace
} // namespace wordlark
