// SPDX-License-Identifier: GPL-2.0-or-later
#include "program_message.h"

#include <iostream>

namespace ringcore {

void tellUser(std::string_view programName, std::string_view message) {
    // std::cerr flushes after each insertion, so a plain '\n' is enough without std::endl.
    std::cerr << programName << ": " << message << '\n';
}

}  // namespace ringcore
