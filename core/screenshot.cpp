/*
 * Writes the screen's palette indices and registers to an indexed PNG, or fails with an error text
 * while there are no pixels.
 */
#include "screenshot.h"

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

}  // namespace ringcore
