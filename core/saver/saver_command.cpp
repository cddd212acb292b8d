// SPDX-License-Identifier: GPL-2.0-or-later
#include "saver_command.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace ringcore {
namespace {

// Translates between a Windows screen saver's interface and the program: parseSaverCommand reads
// the switch and window handle that Windows passes, and saverOptions turns stored settings into
// command line options. A handle must be a whole decimal number from 1 to 4294967295; zero,
// overflow, signs and trailing characters are refused. Where the arguments do not fit, parsing
// returns early with the command's kind as constructed.
std::optional<std::uint32_t> parseHandle(std::string_view text) {
    std::uint32_t handle = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), handle);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || handle == 0) {
        return std::nullopt;
    }
    return handle;
}

}  // namespace

SaverCommand parseSaverCommand(int argc, const char* const* argv) {
    SaverCommand command;
    if (argc < 2) {
        command.kind = SaverCommand::Kind::Settings;
        return command;
    }
    const std::string_view first = argv[1];
    if (first.size() < 2 || (first[0] != '/' && first[0] != '-')) {
        return command;
    }
    // The handle may be joined by a colon or be the next argument: "/p:1234" leaves rest as "1234"
    // with used 2, "/p 1234" gives the same rest with used 3. "/p1234" is refused.
    std::string_view rest = first.substr(2);
    int used = 2;
    if (rest.starts_with(':')) {
        rest.remove_prefix(1);
    } else if (!rest.empty()) {
        return command;
    } else if (argc > 2) {
        rest = argv[2];
        used = 3;
    }
    if (argc > used) {
        return command;  // nothing follows the handle
    }
    const std::optional<std::uint32_t> handle = parseHandle(rest);
    // An empty rest simply means no handle, so "/c:" is treated like "/c".
    if (!rest.empty() && !handle) {
        return command;
    }
    command.window = handle;
    switch (first[1]) {
    case 's':
    case 'S':
        // The full-screen saver takes no handle, while the preview cannot do without one.
        command.kind = handle ? SaverCommand::Kind::Invalid : SaverCommand::Kind::Saver;
        break;
    case 'p':
    case 'P':
        command.kind = handle ? SaverCommand::Kind::Preview : SaverCommand::Kind::Invalid;
        break;
    case 'c':
    case 'C':
        command.kind = SaverCommand::Kind::Settings;
        break;
    case 'a':
    case 'A':
        command.kind = SaverCommand::Kind::Password;
        break;
    default:
        break;
    }
    return command;
}

std::vector<std::string> saverOptions(const SaverSettings& settings) {
    std::vector<std::string> options;
    if (settings.startIn640x480) {
        options.emplace_back("--mode=640x480");
    }
    // A stored pace outside the limits is moved to the nearer one, so the option passed on is
    // within them.
    const std::int32_t pace =
        std::clamp(settings.paceColumnPairsPerSecond, SaverSettings::slowestPaceColumnPairsPerSecond,
                   SaverSettings::fastestPaceColumnPairsPerSecond);
    options.push_back("--pace=" + std::to_string(pace));
    // ringdrift's own keys, in the order of XScreenSaver's settings: "h"
    // cubes, "-" the difference, "p" a random palette.
    std::string keys;
    if (settings.cubes) {
        keys += 'h';
    }
    if (settings.difference) {
        keys += '-';
    }
    if (settings.randomPalette) {
        keys += 'p';
    }
    // With all three set the option is "--keys=h-p"; with none it is left out.
    if (!keys.empty()) {
        options.push_back("--keys=" + keys);
    }
    return options;
}

}  // namespace ringcore
