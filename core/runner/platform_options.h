// SPDX-License-Identifier: GPL-2.0-or-later
// The platform options that both programs take before the program proper
// starts: which display realisation, which adapter class, and the headless
// run's key script and clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adapter_class.h"
#include "key_script.h"
#include "types.h"
#include "window_options.h"

namespace ringcore {

enum class DisplayKind : std::uint8_t { Window, Headless };

// The window's own options come from WindowOptions.
struct PlatformOptions : WindowOptions {
    DisplayKind display = DisplayKind::Window;
    AdapterClass adapter = AdapterClass::Vga;
    std::vector<ScriptStep> keys;
    std::int32_t clockHundredths = 12 * 60 * 60 * 100;  // 12:00:00.00
};

struct OptionsParse {
    enum class Outcome : std::uint8_t { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    PlatformOptions options;
    std::string error;  // Outcome::Error: one line
};

// `screenSaverWindow` is the XSCREENSAVER_WINDOW of the environment (or
// null): the window to draw into when --window-id is not given.
OptionsParse parsePlatformOptions(int argc, const char* const* argv, const char* screenSaverWindow = nullptr);

// An X window id, decimal or 0x hexadecimal.
std::optional<std::uint32_t> parseWindowId(std::string_view text);

std::string usageText(const std::string& programName);

}  // namespace ringcore
