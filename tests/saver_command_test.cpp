// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_options.h"
#include "saver_command.h"

using ringcore::SaverCommand;
using ringcore::SaverSettings;

namespace {

// Puts the program's name in front, as the parser expects in the first place of a command line.
// The vector is taken by value, so the insertion leaves the caller's row unchanged. No null
// pointer ends the array; the count passed along marks its end.
SaverCommand parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "ringdrift.scr");
    return ringcore::parseSaverCommand(static_cast<int>(arguments.size()), arguments.data());
}

// One command line without the program's name, and what it must be read as. The window is compared
// only for kinds other than Invalid.
struct CommandCase {
    std::vector<const char*> arguments;
    SaverCommand::Kind kind;
    std::optional<std::uint32_t> window;
};

TEST(SaverCommand, TheFormsWindowsStartsAScreenSaverWith) {
    using K = SaverCommand::Kind;
    // The letter may be in either case after a slash or a dash, and the handle may follow a colon
    // or stand as its own argument. 4294967295 is the largest 32-bit value and is accepted; one
    // more is refused rather than wrapped to 0. A longer word that merely begins with a known
    // letter is refused as well.
    const std::vector<CommandCase> cases = {
        {{"/s"}, K::Saver, std::nullopt},
        {{"-S"}, K::Saver, std::nullopt},
        {{"/p", "1234"}, K::Preview, 1234},
        {{"/P:1234"}, K::Preview, 1234},
        {{"-p", "4294967295"}, K::Preview, 4294967295U},
        {{}, K::Settings, std::nullopt},
        {{"/c"}, K::Settings, std::nullopt},
        {{"/C:65626"}, K::Settings, 65626},
        {{"-c", "77"}, K::Settings, 77},
        {{"/a", "99"}, K::Password, 99},
        {{"/A:99"}, K::Password, 99},
        // Refused: no pane, a pane for /s, a handle that is no number, more after it.
        {{"/p"}, K::Invalid, std::nullopt},
        {{"/s:12"}, K::Invalid, 12},
        {{"/p", "0x10"}, K::Invalid, std::nullopt},
        {{"/p:"}, K::Invalid, std::nullopt},
        {{"/p", "4294967296"}, K::Invalid, std::nullopt},
        {{"/p", "12", "13"}, K::Invalid, std::nullopt},
        {{"/x"}, K::Invalid, std::nullopt},
        {{"/save"}, K::Invalid, std::nullopt},
        {{"s"}, K::Invalid, std::nullopt},
        {{"--pace=20"}, K::Invalid, std::nullopt},
    };
    for (const CommandCase& c : cases) {
        std::string shown;
        for (const char* a : c.arguments) {
            shown += std::string(a) + ' ';
        }
        const SaverCommand command = parse(c.arguments);
        EXPECT_EQ(command.kind, c.kind) << shown;
        // A refused command promises nothing about its window, so the 12 in the row for /s is not
        // checked.
        if (c.kind != K::Invalid) {
            EXPECT_EQ(command.window, c.window) << shown;
        }
    }
}

// The settings reach the program as its own options: parsed here by the
// option parser itself (headless, where a start script is played and the
// pace needs a recording to show in).
ringcore::PlatformOptions asOptions(const SaverSettings& settings) {
    // Kept in a local for the whole function because the argument array below holds pointers into
    // these strings.
    const std::vector<std::string> options = ringcore::saverOptions(settings);
    std::vector<const char*> arguments{"ringdrift", "--display=headless", "--record=never-written.gif"};
    for (const std::string& option : options) {
        arguments.push_back(option.c_str());
    }
    const ringcore::OptionsParse parsed =
        ringcore::parsePlatformOptions(static_cast<int>(arguments.size()), arguments.data());
    // A non-fatal check, since the fatal kind needs a function that returns void. After a failure
    // the options are still returned and the caller's own checks run on them.
    EXPECT_EQ(parsed.outcome, ringcore::OptionsParse::Outcome::Run) << parsed.error;
    return parsed.options;
}

// Joins the start script's keys into one string, so that a test can compare keys and their order
// at once. A step of another kind, such as a wait, is reported as a failure.
std::string typed(const ringcore::PlatformOptions& options) {
    std::string keys;
    for (const ringcore::ScriptStep& step : options.keys) {
        EXPECT_EQ(step.kind, ringcore::ScriptStep::Kind::Key);
        keys += static_cast<char>(step.key.first());
    }
    return keys;
}

TEST(SaverCommand, DefaultSettingsStartAsTheProgramDoes) {
    // Empty braces give the settings their default values, so no mode is asked for and no key is
    // typed.
    const ringcore::PlatformOptions options = asOptions({});
    EXPECT_FALSE(options.startMode);
    EXPECT_EQ(typed(options), "");
    EXPECT_EQ(options.pace, 10000);
}

TEST(SaverCommand, EveryChoiceBecomesTheModeThePaceOrTheProgramsOwnKey) {
    SaverSettings settings;
    settings.startIn640x480 = true;
    settings.difference = true;
    settings.cubes = true;
    settings.randomPalette = true;
    // A pace within the allowed range and different from the default of 10000, so it must arrive
    // unchanged.
    settings.paceColumnPairsPerSecond = 20;
    const ringcore::PlatformOptions options = asOptions(settings);
    EXPECT_EQ(options.startMode, ringcore::DisplayMode::Mode640x480x16);
    EXPECT_EQ(typed(options), "h-p");  // cubes, the difference, then the palette of the start mode
    EXPECT_EQ(options.pace, 20);
}

// Each choice alone and each pair of them: a choice brings its own option
// or key and nothing of another's.
TEST(SaverCommand, EachChoiceAloneAndInPairs) {
    struct Case {
        bool large, difference, cubes, random;
        const char* keys;
    };
    // Four single choices, then the six pairs. The larger mode adds no key and shows only as a
    // start mode. The keys keep one order, cubes, difference, palette, so difference with cubes
    // gives "h-".
    for (const Case& c : {
             Case{true, false, false, false, ""},
             Case{false, true, false, false, "-"},
             Case{false, false, true, false, "h"},
             Case{false, false, false, true, "p"},
             Case{true, true, false, false, "-"},
             Case{true, false, true, false, "h"},
             Case{true, false, false, true, "p"},
             Case{false, true, true, false, "h-"},
             Case{false, true, false, true, "-p"},
             Case{false, false, true, true, "hp"},
         }) {
        SaverSettings settings;
        settings.startIn640x480 = c.large;
        settings.difference = c.difference;
        settings.cubes = c.cubes;
        settings.randomPalette = c.random;
        const ringcore::PlatformOptions options = asOptions(settings);
        const std::string shown = std::string(c.large ? "640x480 " : "") + (c.difference ? "difference " : "") +
                                  (c.cubes ? "cubes " : "") + (c.random ? "random palette" : "");
        // With the larger mode off, the start mode must be absent, not merely set to the smaller
        // one.
        EXPECT_EQ(options.startMode.has_value(), c.large) << shown;
        EXPECT_EQ(typed(options), c.keys) << shown;
        // No row sets the pace, so a changed value would mean that another choice had disturbed
        // it.
        EXPECT_EQ(options.pace, SaverSettings{}.paceColumnPairsPerSecond) << shown;
    }
}

TEST(SaverCommand, APaceOutsideTheDialogsRangeIsBroughtInside) {
    SaverSettings settings;
    settings.paceColumnPairsPerSecond = 0;
    // Zero becomes the slowest pace, and 1000000 below becomes the fastest. asOptions also expects
    // the option parser to accept the result, so both ends of the range must be valid paces for
    // the program.
    EXPECT_EQ(asOptions(settings).pace, SaverSettings::slowestPaceColumnPairsPerSecond);
    settings.paceColumnPairsPerSecond = 1000000;
    EXPECT_EQ(asOptions(settings).pace, SaverSettings::fastestPaceColumnPairsPerSecond);
}

}  // namespace
