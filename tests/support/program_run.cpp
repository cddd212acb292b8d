// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/program_run.h"

#include <gtest/gtest.h>

namespace ringtest {

// Parses the key script, builds a headless host that writes to out and err, then a display on that
// host, and runs the program to its end. A script that fails to parse fails the test, but the run
// still happens, with no steps.
int ProgramRun::run(ringcore::ProgramMain programMain, const std::string& script, ringcore::AdapterClass adapter,
                    std::int32_t clockHundredths) {
    std::string error;
    auto steps = ringcore::parseKeyScript(script, error);
    EXPECT_TRUE(steps) << error;
    host = std::make_unique<ringcore::HeadlessHost>(adapter, steps ? *steps : std::vector<ringcore::ScriptStep>{},
                                                    clockHundredths, out, err);
    display = std::make_unique<ringcore::DisplayServices>(*host);
    status = ringcore::runWithDisplay(*display, programMain);
    return status;
}

}  // namespace ringtest
