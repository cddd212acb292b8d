// SPDX-License-Identifier: GPL-2.0-or-later
#include "program_runner.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "headless_host.h"
#include "platform_options.h"
#include "window_host.h"

#ifndef RINGVIEW_VERSION
#define RINGVIEW_VERSION "0"
#endif

namespace ringcore {

int runProgram(int argc, const char* const* argv, const std::string& programName, ProgramMain programMain) {
    const OptionsParse parsed = parsePlatformOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    switch (parsed.outcome) {
    case OptionsParse::Outcome::Help:
        std::cout << usageText(programName);
        return 0;
    case OptionsParse::Outcome::Version:
        std::cout << programName << ' ' << RINGVIEW_VERSION << '\n';
        return 0;
    case OptionsParse::Outcome::XScreenSaverLine:
        std::cout << programName << " --root\n";
        return 0;
    case OptionsParse::Outcome::Error:
        std::cerr << programName << ": " << parsed.error << '\n' << usageText(programName);
        return 2;
    case OptionsParse::Outcome::Run:
        break;
    }
    const PlatformOptions& options = parsed.options;
    if (options.display == DisplayKind::Headless) {
        HeadlessHost host(options.adapter, options.keys, options.clockHundredths, std::cout, std::cerr);
        DisplayServices display(host);
        return runWithDisplay(display, programMain);
    }
    WindowHost host(options.adapter, options, programName);
    DisplayServices display(host);
    const int status = runWithDisplay(display, programMain);
    if (!host.failure().empty()) {
        std::cerr << host.failure() << '\n';
    }
    return status;
}

}  // namespace ringcore
