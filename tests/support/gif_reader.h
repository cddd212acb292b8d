// SPDX-License-Identifier: GPL-2.0-or-later
// Reading back the animated GIFs the programs record, frame by frame as a
// viewer composes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ringtest {

using Rgb = std::array<std::uint8_t, 3>;

struct GifFrameView {
    std::vector<Rgb> screen;     // the whole picture a viewer shows with this frame
    std::vector<Rgb> colourMap;  // the frame's colour map (its own, or the global one)
    bool localMap = false;
    int delay = 0;  // hundredths of a second
};

struct GifAnimation {
    int width = 0;
    int height = 0;
    bool loopsForever = false;  // a NETSCAPE2.0 extension with count 0
    std::vector<GifFrameView> frames;
};

// Decodes with giflib; false (and `error`) for a file that is not a whole GIF.
bool readGifAnimation(const std::string& path, GifAnimation& out, std::string& error);

}  // namespace ringtest
