// SPDX-License-Identifier: GPL-2.0-or-later
// Saving the emulated screen as an indexed PNG whose palette holds the
// current palette registers.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "display.h"

namespace ringcore {

bool saveScreenshot(const Screen& screen, const std::string& path, std::string& error);

// Where the window's Print Screen saves: PROGRAM-YYYYMMDD-HHMMSS.png in
// `directory`, or with -2, -3, ... before ".png" while that name is taken.
std::filesystem::path freeScreenshotPath(const std::filesystem::path& directory, std::string_view program,
                                         const std::tm& localTime);

}  // namespace ringcore
