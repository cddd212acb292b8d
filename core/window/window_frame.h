// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated screen as the window shows it: scaled to the 4:3 shape of the
// period's monitors, centred, letterboxed in black, each colour index turned
// into a window pixel through a lookup table. Three ways to scale:
//   Nearest  the source pixel under each window pixel's centre, straight to
//            the 4:3 area (uneven: rows of 3 and 4 pixels at 3.6 times);
//   Integer  whole factors only, so each source pixel is one fx x fy block
//            (Sharp where the target is smaller than the source);
//   Sharp    whole factors per axis first, then a linear fit of that image to
//            the 4:3 area: each source pixel keeps one size and its edges
//            blur by at most one window pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "window_options.h"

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

struct Factors {
    int x = 1;
    int y = 1;
    bool operator==(const Factors&) const = default;
};

// The whole factors of Integer scaling: as large as the target allows, with
// fy / fx as close to the 4:3 correction of the source as the target lets it
// be (5 x 6 blocks at 320x200, square ones at 640x480).
Factors integerFactors(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// Where one picture column or row takes its colour from: source pixel
// `first`, mixed with `second` by weight/256 (weight 0: `first` alone).
struct ScaleTap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
    bool operator==(const ScaleTap&) const = default;
};

// Sharp scaling of `sourceCount` pixels to `count` along one axis: each
// source pixel repeated by the largest whole factor that fits, that image
// sampled linearly.
std::vector<ScaleTap> sharpTaps(int count, int sourceCount);

class ScaledFrame {
public:
    // The window pixel of each colour index.
    using Colours = std::array<std::uint32_t, 256>;

    // Places a source of sourceWidth x sourceHeight in a target of
    // targetWidth x targetHeight. Every source pixel is below colourCount
    // (a mode's palette registers); a pixel that is not shows some colour,
    // and no memory outside the source and the colours is read.
    void layOut(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                Scaling scaling = Scaling::Nearest, int colourCount = 256);

    [[nodiscard]] const PixelRect& picture() const { return picture_; }

    // Writes the picture area of a 32-bit target (pitch in pixels), each
    // byte of a pixel a colour channel; the bars around it are left as they
    // are.
    void convert(const std::uint8_t* source, const Colours& colours, std::uint32_t* target, std::ptrdiff_t pitch);

private:
    void scaleLine(const std::uint8_t* in, const Colours& colours, std::uint32_t* out) const;
    // scaleLine() of two source rows into firstLine_ and secondLine_.
    void scaleLines(const std::uint8_t* upper, const std::uint8_t* lower, const Colours& colours);
    // convert() of a source of 256 colours where there are fewer target rows than source rows.
    void shrink(const std::uint8_t* source, std::uint32_t* line, std::ptrdiff_t pitch) const;
    // convert() of a source of 16 colours to half its width and height, through halfTable_.
    void shrinkByHalf(const std::uint8_t* source, std::uint32_t* line, std::ptrdiff_t pitch) const;
    // Builds pairTables_ and halfTable_ again unless they hold the first 16 of these colours.
    void followColours(const Colours& colours);

    // Where a target column of a source of 16 colours takes its two
    // adjacent source pixels from: the first pixel's column, and the offset
    // in pairTables_ of the table of the column's weight.
    struct PairTap {
        std::size_t at = 0;
        std::size_t table = 0;
    };

    int sourceWidth_ = 0;
    PixelRect picture_;
    std::vector<ScaleTap> columns_;
    std::vector<ScaleTap> rows_;
    bool columnsMix_ = false;  // some column taps mix two source columns
    bool rowsShrink_ = false;  // 256 colours, fewer target rows than source rows, some mixed
    // The colours widened, for mixing a source of 256 colours.
    std::vector<std::uint64_t> wideColours_;
    // Mixing columns of a source of 16 colours: each pair of adjacent source
    // pixels a and b, as the key a | b << 4, looks up its colours mixed in
    // the table of its column's weight; the weights, one per table.
    std::vector<PairTap> pairTaps_;
    std::vector<std::uint32_t> pairWeights_;
    std::vector<std::uint32_t> pairTables_;
    std::vector<std::uint8_t> pairKeys_;  // the keys of two source rows
    // Halved exactly, 16 colours: each 2 x 2 block of source pixels, as the
    // key upperLeft | lowerLeft << 4 | upperRight << 8 | lowerRight << 12,
    // looks up its target pixel.
    bool halves_ = false;
    std::vector<std::uint32_t> halfTable_;
    std::array<std::uint32_t, 16> tableColours_{};  // the colours the tables hold
    bool tablesHeld_ = false;
    std::vector<std::uint32_t> firstLine_;
    std::vector<std::uint32_t> secondLine_;
};

}  // namespace ringcore
