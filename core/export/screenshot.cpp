// SPDX-License-Identifier: GPL-2.0-or-later
#include "screenshot.h"

#include <array>

#include "png_writer.h"

namespace ringcore {

bool saveScreenshot(const Screen& screen, const std::string& path, std::string& error) {
    if (screen.pixels.empty()) {
        error = "no graphics mode is set";
        return false;
    }
    return writeIndexedPng(path, screen.geometry.width, screen.geometry.height, screen.pixels, screen.registers,
                           screen.geometry.registers, error);
}

std::filesystem::path freeScreenshotPath(const std::filesystem::path& directory, std::string_view program,
                                         const std::tm& localTime) {
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "-%Y%m%d-%H%M%S", &localTime);
    const std::string stem = std::string(program) + stamp.data();
    std::filesystem::path path = directory / (stem + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = directory / (stem + '-' + std::to_string(n) + ".png");
    }
    return path;
}

}  // namespace ringcore
