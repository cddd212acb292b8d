// SPDX-License-Identifier: GPL-2.0-or-later
// The command line that Windows starts a screen saver (.scr) with, and the
// saver's settings turned into the programs' own options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ringcore {

struct SaverCommand {
    enum class Kind : std::uint8_t {
        Saver,     // /s: full screen until the user comes back
        Preview,   // /p HWND: inside the Settings dialog's preview pane
        Settings,  // /c, /c:HWND or no argument: the settings dialog
        Password,  // /a HWND: nothing on current Windows
        Invalid,
    };
    Kind kind = Kind::Invalid;
    std::optional<std::uint32_t> window;  // /p's pane (always given), /c's owner
};

// Reads /s, /p HWND, /c[:HWND], /a HWND: "-" for "/", any case, the handle
// in decimal after a space or a colon.
SaverCommand parseSaverCommand(int argc, const char* const* argv);

// What the settings dialog offers: those of XScreenSaver's settings for
// ringdrift, and the keys the picture starts with.
struct SaverSettings {
    bool startIn640x480 = false;
    bool difference = false;     // the formula: sum (false) or difference
    bool cubes = false;          // the power: squares (false) or cubes
    bool randomPalette = false;  // a random palette at the start
    std::int32_t paceColumnPairsPerSecond = 10000;
    static constexpr std::int32_t slowestPaceColumnPairsPerSecond = 20;
    static constexpr std::int32_t fastestPaceColumnPairsPerSecond = 10000;
};

// The settings as the programs' options: --mode, --pace, and the keys
// pressed at the start (--keys).
std::vector<std::string> saverOptions(const SaverSettings& settings);

}  // namespace ringcore
