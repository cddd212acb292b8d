// SPDX-License-Identifier: GPL-2.0-or-later
// The platform options that both programs take before the program proper
// starts: which display realisation, which adapter class, the key script to
// play first and the clock, the window's options, and what is recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adapter_class.h"
#include "display.h"
#include "key_script.h"
#include "types.h"
#include "window_options.h"

namespace ringcore {

enum class DisplayKind : std::uint8_t { Window, Headless };

// The platforms whose options differ: Windows has no X windows to draw
// into, and its shell quotes with double quotes.
enum class Platform : std::uint8_t { Unix, Windows };
#ifdef _WIN32
inline constexpr Platform thisPlatform = Platform::Windows;
#else
inline constexpr Platform thisPlatform = Platform::Unix;
#endif

// The window's own options come from WindowOptions.
struct PlatformOptions : WindowOptions {
    DisplayKind display = DisplayKind::Window;
    AdapterClass adapter = AdapterClass::Vga;
    std::vector<ScriptStep> keys;       // played first; in a window, typed keys then take over
    std::optional<std::int32_t> clock;  // the clock's first reading; the window's default: the time of day
    // A headless or scripted run's clock without --clock: noon.
    [[nodiscard]] std::int32_t scriptClock() const { return clock.value_or(clockReading(12, 0, 0, 0)); }
    // The mode the program starts in, as if its mode key were pressed first.
    std::optional<DisplayMode> startMode;
    std::string record;       // an animated GIF of the screen; empty: none
    std::string recordKeys;   // the session as a key script; empty: none
    bool shotAspect = false;  // shots at the 4:3 shape, in whole-pixel blocks
};

struct OptionsParse {
    enum class Outcome : std::uint8_t { Run, Help, Version, XScreenSaverLine, XScreenSaverInstall, Error };
    Outcome outcome = Outcome::Run;
    PlatformOptions options;
    std::string error;  // Outcome::Error: one line
};

// Each option is taken as --name=VALUE, --name VALUE, -name VALUE or
// -name=VALUE (a flag as --name or -name), the way X programs and screen-saver
// hacks take theirs; -h and -v stand for --help and --version.
// `screenSaverWindow` is the XSCREENSAVER_WINDOW of the environment (or
// null): the window to draw into when --window-id is not given. An option
// of another platform is unknown.
OptionsParse parsePlatformOptions(int argc, const char* const* argv, const char* screenSaverWindow = nullptr,
                                  Platform platform = thisPlatform);

// One line per option of the platform, saying what it does.
std::string usageText(const std::string& programName, Platform platform = thisPlatform);

}  // namespace ringcore
