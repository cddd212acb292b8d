// SPDX-License-Identifier: GPL-2.0-or-later
#include "screenshot.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "png_writer.h"
#include "posix_files.h"

namespace ringcore {

// Saves the emulated screen through writeIndexedPng in one of two shapes: the pixels as they are,
// with the aspect noted in the file, or enlarged in whole blocks that are already 4:3.
// saveNewScreenshot first claims a free name with an empty file, then has saveScreenshot replace
// that file with the picture.
PixelAspect pixelAspectOf(DisplayMode mode) {
    return mode == DisplayMode::Mode320x200x256 ? PixelAspect{6, 5} : PixelAspect{1, 1};
}

// The reverse of the pixel aspect, which counts pixels per unit: 6 to 5 there means 5 wide by 6
// tall here. So 320x200 becomes 1600x1200.
ShotBlock shotBlockOf(DisplayMode mode) {
    return mode == DisplayMode::Mode320x200x256 ? ShotBlock{5, 6} : ShotBlock{1, 1};
}

std::vector<std::uint8_t> blockPixels(const Screen& screen, ShotBlock block) {
    const auto width = static_cast<std::size_t>(screen.geometry.width);
    const auto height = static_cast<std::size_t>(screen.geometry.height);
    const auto bw = static_cast<std::size_t>(block.width);
    const auto bh = static_cast<std::size_t>(block.height);
    std::vector<std::uint8_t> out(width * bw * height * bh);
    for (std::size_t y = 0; y < height; ++y) {
        // The first of the bh output rows for screen row y. With 5x6 blocks at width 320, row 1
        // starts at 6 * 1600 = 9600.
        std::uint8_t* row = out.data() + y * bh * width * bw;
        for (std::size_t x = 0; x < width; ++x) {
            std::fill_n(row + x * bw, bw, screen.pixels[y * width + x]);
        }
        // Starts at 1 because row 0 of the block is the source of the copies.
        for (std::size_t copy = 1; copy < bh; ++copy) {
            std::copy_n(row, width * bw, row + copy * width * bw);
        }
    }
    return out;
}

bool saveScreenshot(const Screen& screen, const std::string& path, std::string& error, bool atAspect) {
    if (screen.pixels.empty()) {
        error = "no graphics mode is set";
        return false;
    }
    const ShotBlock block = atAspect ? shotBlockOf(screen.mode) : ShotBlock{1, 1};
    if (block.width == 1 && block.height == 1) {
        return writeIndexedPng(path, screen.geometry.width, screen.geometry.height, screen.pixels, screen.registers,
                               screen.geometry.registers, error, pixelAspectOf(screen.mode));
    }
    // The blocks already carry the shape, so the aspect stays at its default of 1:1; passing the
    // mode's aspect too would stretch the picture twice.
    return writeIndexedPng(path, screen.geometry.width * block.width, screen.geometry.height * block.height,
                           blockPixels(screen, block), screen.registers, screen.geometry.registers, error);
}

bool saveNewScreenshot(const Screen& screen, const std::filesystem::path& directory, std::string_view program,
                       const std::tm& localTime, std::filesystem::path& path, std::string& error, bool atAspect) {
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "-%Y%m%d-%H%M%S", &localTime);
    const std::string stem = std::string(program) + stamp.data();
    // Each name is claimed by creating it, never through a link: of two
    // windows shooting at once, one gets the name and the other the next.
    constexpr int mostNames = 10000;
    for (int n = 1; n <= mostNames; ++n) {
        path = directory / (n == 1 ? stem + ".png" : stem + '-' + std::to_string(n) + ".png");
        // O_EXCL makes the test for a free name and its creation one step.
        const int fd = open(path.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            if (saveScreenshot(screen, path.string(), error, atAspect)) {
                return true;
            }
            // Removes the empty claim, so that a failed shot leaves no file behind.
            unlink(path.string().c_str());
            return false;
        }
        // A taken name leads to the next; another error, such as a missing directory, would meet
        // the later names too. errno is kept for the message below.
        if (errno != EEXIST) {
            break;
        }
    }
    error = std::strerror(errno);
    return false;
}

}  // namespace ringcore
