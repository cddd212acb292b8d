// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated screen as the window shows it: scaled with nearest-neighbour
// sampling to the 4:3 shape of the period's monitors, centred, letterboxed in
// black, each colour index turned into a window pixel through a lookup table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ringcore {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// The largest centred 4:3 rectangle in an area of width x height pixels.
PixelRect letterbox(int width, int height);

class ScaledFrame {
public:
    // The window pixel of each colour index.
    using Colours = std::array<std::uint32_t, 256>;

    // Places a source of sourceWidth x sourceHeight in a target of
    // targetWidth x targetHeight.
    void layOut(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    [[nodiscard]] const PixelRect& picture() const { return picture_; }

    // Writes the picture area of a 32-bit target (pitch in pixels); the bars
    // around it are left as they are.
    void convert(const std::uint8_t* source, const Colours& colours, std::uint32_t* target, std::ptrdiff_t pitch) const;

private:
    int sourceWidth_ = 0;
    PixelRect picture_;
    std::vector<int> sourceColumn_;  // of each picture column
    std::vector<int> sourceRow_;     // of each picture row
};

}  // namespace ringcore
