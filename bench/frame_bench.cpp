// SPDX-License-Identifier: GPL-2.0-or-later
// The window's picture conversion alone, without a display: each screen mode
// scaled by Sharp into the windows where one of them is scaled down, so that
// a downscale stands beside the other mode's scaling into the same window
// (bench/ratios.sh prints them so). The screen holds rings of every colour
// index of its mode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window_frame.h"

namespace {

using ringcore::ScaledFrame;

struct Conversion {
    int sourceWidth, sourceHeight, colourCount, targetWidth, targetHeight;
    const char* scaled;
};

// By window: 320x240 (--scale=1), one of uneven weights, and two smaller
// than both modes.
// clang-format off
constexpr Conversion conversions[] = {
    {640, 480, 16, 320, 240, "down (2:1)"},
    {320, 200, 256, 320, 240, "up"},
    {640, 480, 16, 301, 227, "down"},
    {320, 200, 256, 301, 227, "up (columns down)"},
    {640, 480, 16, 250, 170, "down"},
    {320, 200, 256, 250, 170, "down"},
    {640, 480, 16, 160, 120, "down"},
    {320, 200, 256, 160, 120, "down"},
};
// clang-format on

void convertFrames(benchmark::State& state, const Conversion& c) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.sourceWidth) *
                                     static_cast<std::size_t>(c.sourceHeight));
    for (int y = 0; y < c.sourceHeight; ++y) {
        for (int x = 0; x < c.sourceWidth; ++x) {
            const int dx = x - c.sourceWidth / 2;
            const int dy = y - c.sourceHeight / 2;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.sourceWidth) +
                   static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((dx * dx + dy * dy) / 7 % c.colourCount);
        }
    }
    ScaledFrame::Colours colours{};
    for (std::size_t k = 0; k < colours.size(); ++k) {
        colours[k] = 0xFF000000U | (static_cast<std::uint32_t>(k) * 0x9E3779B9U >> 8U);
    }
    ScaledFrame frame;
    frame.layOut(c.sourceWidth, c.sourceHeight, c.targetWidth, c.targetHeight, ringcore::Scaling::Sharp, c.colourCount);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(c.targetWidth) *
                                      static_cast<std::size_t>(c.targetHeight));
    for (auto _ : state) {
        frame.convert(pixels.data(), colours, target.data(), c.targetWidth);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(c.scaled);
}

// Named BM_Frame<window>From<screen mode>, in the order above.
[[maybe_unused]] const bool registered = [] {
    for (const Conversion& c : conversions) {
        const std::string name = "BM_Frame" + std::to_string(c.targetWidth) + "x" + std::to_string(c.targetHeight) +
                                 "From" + std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight);
        benchmark::RegisterBenchmark(name.c_str(), convertFrames, c)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
