// SPDX-License-Identifier: GPL-2.0-or-later
// The saver's entry added to the programs: list of a ~/.xscreensaver: after
// the last entry, whatever shape the list's end has, with every other line
// kept; once only; and the system's list taken over whole.
#include <gtest/gtest.h>

#include <string>

#include "xscreensaver_list.h"

namespace {

using ringcore::ListChange;

const std::string entry = "  \"Ring Drift\"  ringdrift --root  \\n";

TEST(XScreenSaverList, TheEntryFollowsTheLastOneAndTheRestStays) {
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        // As XScreenSaver writes the file: selected: keeps pointing at its saver.
        {"mode: one\nselected: 1\nprograms:\t\\\n  maze --root \\n\\\n- qix --root \\n\n\npointerHysteresis: 10\n",
         "mode: one\nselected: 1\nprograms:\t\\\n  maze --root \\n\\\n- qix --root \\n\\\n" + entry +
             "\n\npointerHysteresis: 10\n"},
        // The last entry without its \n, and trailing blanks.
        {"programs: \\\n  maze --root  \nlock: False\n",
         "programs: \\\n  maze --root  \\n\\\n" + entry + "\nlock: False\n"},
        // One entry on the resource's own line.
        {"programs: maze --root \\n\n", "programs: maze --root \\n\\\n" + entry + "\n"},
        // An empty list, at the end of a file without a last line feed.
        {"timeout: 0:10:00\nprograms:  ", "timeout: 0:10:00\nprograms: \\\n" + entry + "\n"},
        // A continued line of another resource is no list.
        {"textLiteral: a \\\nprograms: b\nprograms: \\\n  maze --root \\n\n",
         "textLiteral: a \\\nprograms: b\nprograms: \\\n  maze --root \\n\\\n" + entry + "\n"},
    };
    for (const auto& c : cases) {
        std::string text = c.before;
        EXPECT_EQ(ringcore::addEntry(text, "Ring Drift", "ringdrift"), ListChange::Added) << c.before;
        EXPECT_EQ(text, c.after) << c.before;
        EXPECT_EQ(ringcore::addEntry(text, "Ring Drift", "ringdrift"), ListChange::AlreadyListed) << c.before;
    }
}

TEST(XScreenSaverList, AListedEntryEnabledOrNotAndAMissingListChangeNothing) {
    const struct {
        std::string text;
        ListChange change;
    } cases[] = {
        {"programs: \\\n  \"Ring Drift\"  /opt/bin/ringdrift --root \\n\\\n  maze --root \\n\n",
         ListChange::AlreadyListed},
        {"programs: \\\n-  \"Ring Drift\"  ringdrift --root \\n\n", ListChange::AlreadyListed},
        {"textLiteral: \"Ring Drift\"\nprograms: maze --root\n", ListChange::Added},
        {"mode: one\n# programs: none\n", ListChange::NoList},
        {"", ListChange::NoList},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ringcore::addEntry(text, "Ring Drift", "ringdrift"), c.change) << c.text;
        if (c.change != ListChange::Added) {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(XScreenSaverList, TheSystemListIsTakenOverWithoutItsOtherSettings) {
    const std::string defaults =
        "! comment\n*mode:\t\trandom\n*programs:\t\t\\\n\t\tmaze --root\t\\n\\\n- GL: \tsproingies --root\t\\n\n\n"
        "*themeNames: Default, \\\n  Dark\n";
    EXPECT_EQ(ringcore::listFromDefaults(defaults),
              "programs:\t\t\\\n\t\tmaze --root\t\\n\\\n- GL: \tsproingies --root\t\\n\n");
    EXPECT_EQ(ringcore::listFromDefaults("*mode: random\n"), "");
}

}  // namespace
