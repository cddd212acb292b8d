// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a program in-process on the headless realisation with a key script.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "display.h"
#include "headless_host.h"
#include "program_runner.h"

namespace ringtest {

struct ProgramRun {
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<ringcore::HeadlessHost> host;
    std::unique_ptr<ringcore::DisplayServices> display;
    int status = -1;

    // Runs until the program ends; the display stays for inspection.
    int run(ringcore::ProgramMain programMain, const std::string& script,
            ringcore::AdapterClass adapter = ringcore::AdapterClass::Vga,
            std::int32_t clockHundredths = ringcore::clockReading(12, 0, 0, 0));

    [[nodiscard]] const ringcore::Screen& screen() const { return display->screen(); }
};

}  // namespace ringtest
