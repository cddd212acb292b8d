// SPDX-License-Identifier: GPL-2.0-or-later
// Saving the emulated screen as an indexed PNG whose palette holds the
// current palette registers.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "display.h"
#include "png_writer.h"

namespace ringcore {

// How a mode's pixels are shaped on the period's 4:3 monitor: 320x200 pixels
// are 5 wide by 6 tall, 640x480 pixels square.
PixelAspect pixelAspectOf(DisplayMode mode);

// The smallest whole blocks that give the 4:3 shape: 5x6 in 320x200 (1600x1200).
struct ShotBlock {
    int width;
    int height;
};
ShotBlock shotBlockOf(DisplayMode mode);

// The screen in whole-pixel blocks: width*block.width by height*block.height.
std::vector<std::uint8_t> blockPixels(const Screen& screen, ShotBlock block);

// Saves the screen as an indexed PNG with the palette registers and the
// mode's pixel aspect; `atAspect` writes it in its ShotBlock blocks, which
// are square.
bool saveScreenshot(const Screen& screen, const std::string& path, std::string& error, bool atAspect = false);

// The window's Print Screen: saves at PROGRAM-YYYYMMDD-HHMMSS.png in
// `directory`, or with -2, -3, ... before ".png" while that name is taken by
// anything, a link too. The name is claimed by creating it exclusively, so
// programs shooting at once in one directory never share one.
// Sets `path` to the name saved at (or the one that failed) and returns
// whether the shot was saved; `error` gives the system's reason otherwise.
// `atAspect` as for saveScreenshot.
bool saveNewScreenshot(const Screen& screen, const std::filesystem::path& directory, std::string_view program,
                       const std::tm& localTime, std::filesystem::path& path, std::string& error,
                       bool atAspect = false);

}  // namespace ringcore
