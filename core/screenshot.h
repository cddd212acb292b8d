// Saving the emulated screen as an indexed PNG whose palette holds the
// current palette registers.
#pragma once

#include <string>

#include "display.h"

namespace ringcore {

bool saveScreenshot(const Screen& screen, const std::string& path, std::string& error);

}  // namespace ringcore
