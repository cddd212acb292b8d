// The platform options that both programs take before the program proper
// starts: which display realisation, which adapter class, and the headless
// run's key script and clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "key_script.h"
#include "types.h"

namespace ringcore {

enum class DisplayKind : std::uint8_t { Window, Headless };

// The adapter's class decides which modes setMode can switch to.
enum class AdapterClass : std::uint8_t { Vga, Mcga, None };

bool adapterCanShow(AdapterClass adapter, DisplayMode mode);

struct PlatformOptions {
    DisplayKind display = DisplayKind::Window;
    AdapterClass adapter = AdapterClass::Vga;
    std::vector<ScriptStep> keys;
    std::int32_t clockHundredths = 12 * 60 * 60 * 100;  // 12:00:00.00
    int scale = 3;                                      // window: 320N x 240N
    bool fullscreen = false;
};

struct OptionsParse {
    enum class Outcome : std::uint8_t { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    PlatformOptions options;
    std::string error;  // Outcome::Error: one line
};

OptionsParse parsePlatformOptions(int argc, const char* const* argv);

std::string usageText(const std::string& programName);

}  // namespace ringcore
