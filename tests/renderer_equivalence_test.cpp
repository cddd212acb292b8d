// SPDX-License-Identifier: GPL-2.0-or-later
// The renderer against a plain rendition of the same rules: 64-bit products,
// hardware division, nearbyintl on extended reals, every point through plot
// in the order of the rules. Pixel for pixel, over every formula, both
// programs' geometries, the zooms around every precision limit and zooms
// large enough to overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "display.h"
#include "drift_state.h"
#include "explorer_state.h"
#include "renderer.h"
#include "renderer_real.h"
#include "support/test_host.h"

using ringcore::DisplayMode;
using ringcore::DisplayServices;
using ringcore::PatternSettings;
using ringcore::PrecisionLimits;

namespace {

using ringdrift::driftLimits;
using ringview::explorerLimits;
// Both displays are seeded alike, so that ringdrift's label, placed by a random number, falls on
// the same row in both pictures.
constexpr float seed = 3.0F;

enum class Program { Explorer, Drift };

// The low 32 bits as a signed value.
std::int32_t low32(std::int64_t v) {
    return static_cast<std::int32_t>(v);
}

// The square is cut to 32 bits before the third factor, and the product again: 1300 cubed is
// 2197000000, which comes out as -2097967296.
std::int64_t power(std::int64_t v, bool cubed) {
    return cubed ? low32(v * low32(v * v)) : low32(v * v);
}

// Rounds first and tests the range after, so 2147483647.4 still fits. Halves go to the even
// neighbour in the default rounding mode. On failure out keeps its value.
bool reference32(long double v, std::int32_t& out) {
    const long double r = std::nearbyintl(v);
    if (r < -2147483648.0L || r > 2147483647.0L || std::isnan(r)) {
        return false;
    }
    out = static_cast<std::int32_t>(r);
    return true;
}

// ringdrift's label rows in the picture's mode.
std::int16_t driftLabelRows(const PatternSettings& s) {
    ringdrift::DriftState drift;
    ringdrift::applyModeValues(drift, s.isMcga != 0 ? DisplayMode::Mode320x200x256 : DisplayMode::Mode640x480x16);
    return drift.labelRows;
}

// Steps 2 to 6 of a picture by the rules, plotted into `display`.
void referencePicture(DisplayServices& display, PatternSettings& s, Program program) {
    const PrecisionLimits& limits = program == Program::Explorer ? explorerLimits : driftLimits;
    const bool cubed = s.isCubed != 0;
    // One computed quadrant gives all four by mirroring about the centre, which lies between
    // pixels: with half size 160, x = 0 plots columns 160 and 159.
    const auto plotFour = [&](std::int32_t x, std::int32_t y, std::int64_t c) {
        const auto colour = static_cast<std::int16_t>(c);
        const auto right = static_cast<std::int16_t>(s.halfSize + x);
        const auto left = static_cast<std::int16_t>(s.halfSize - 1 - x);
        const auto lower = static_cast<std::int16_t>(s.halfHeight + y);
        const auto upper = static_cast<std::int16_t>(s.halfHeight - 1 - y);
        display.plot(right, lower, colour);
        display.plot(left, lower, colour);
        display.plot(right, upper, colour);
        display.plot(left, upper, colour);
    };
    bool again = true;
    // Goes round again only when a ringdrift column overflows and the zoom drops to 10; the limit
    // is then looked up afresh, so the new pass may take either branch.
    while (again) {
        again = false;
        if (s.zoom <= limits.limit[s.isSum][s.isCubed][s.isMcga]) {
            const std::int64_t z = power(s.zoom, cubed);
            // 4 * h^2 and 8 * h^3 are the full width squared or cubed, so the value is the sum or
            // difference times zoom^n / width^n. With half size 100, zoom 4 and a sum of squares,
            // x = y = 99 gives 19602 * 16 / 40000 = 7, cut toward zero.
            const std::int64_t d = low32((cubed ? 8 : 4) * power(s.halfSize, cubed));
            for (std::int32_t x = 0; x < s.halfSize; ++x) {
                for (std::int32_t y = 0; y < s.halfHeight; ++y) {
                    const std::int64_t t = power(x, cubed);
                    const std::int64_t r = power(y, cubed);
                    const std::int64_t sum = s.isSum != 0 ? t + r : std::abs(t - r);
                    // A negative zoom cubed makes the dividend negative, and the remainder keeps
                    // that sign on its way to plot.
                    plotFour(x, y, (sum * z / d) % s.colourCount);
                }
            }
        } else {
            // Rounding to float happens at exactly two places, the scale and its power; the
            // products after them stay in long double. Another cast could move pixels to a
            // neighbouring colour.
            const auto f0 = static_cast<float>(static_cast<long double>(s.zoom) / (s.halfSize * 2.0L));
            const long double lf0 = f0;
            const long double f = static_cast<float>(cubed ? lf0 * lf0 * lf0 : lf0 * lf0);
            // Multiplied strictly from left to right, since regrouping may change the last bits
            // and with them the rounded value.
            const auto term = [&](std::int32_t v) { return cubed ? ((f * v) * v) * v : (f * v) * v; };
            for (std::int32_t x = 0; x < s.halfSize && !again; ++x) {
                std::int32_t t = 0;
                if (!reference32(term(x), t)) {
                    // Terms grow with x, so ringview can end the picture at the first column that
                    // overflows; the columns beyond keep what was on the screen.
                    if (program == Program::Explorer) {
                        break;
                    }
                    s.zoom = 10;
                    again = true;
                    break;
                }
                std::int64_t lastGood = 0;
                for (std::int32_t y = 0; y < s.halfHeight; ++y) {
                    // The column term is already rounded when the row term joins it: 0.4 and 0.4
                    // give 0, where the unrounded sum 0.8 would give 1.
                    const long double tl = t;
                    std::int32_t v = 0;
                    if (!reference32(s.isSum != 0 ? tl + term(y) : tl - term(y), v)) {
                        if (program == Program::Explorer) {
                            break;
                        }
                        // The zoom changes for the label and the caller, but f was computed before
                        // the loops, so the rest of this pass is drawn at the old scale. The pixel
                        // takes the column's last good colour, or 0 if it has none yet.
                        s.zoom = 10;
                        plotFour(x, y, lastGood);
                        continue;
                    }
                    std::int64_t value = v;
                    // The lowest 32-bit value has no positive counterpart and stays negative.
                    if (s.isSum == 0 && value < 0 && value != std::numeric_limits<std::int32_t>::min()) {
                        value = -value;
                    }
                    lastGood = value % s.colourCount;
                    plotFour(x, y, lastGood);
                }
            }
        }
    }
    if (program == Program::Drift) {
        display.moveTextCursor(ringcore::labelRow(display.randomUnit(), driftLabelRows(s)), 1);
        display.writeNumber(s.zoom, true);
    }
}

struct Picture {
    Program program;
    bool mcga;
    bool sum;
    bool cubed;
    std::int32_t zoom;
    std::int16_t colourCount;
    std::int32_t halfSize = 0;  // 0: the program's own for the mode
    std::int32_t halfHeight = 0;
};

std::string describe(const Picture& p) {
    std::ostringstream out;
    out << (p.program == Program::Explorer ? "ringview" : "ringdrift") << (p.mcga ? " 320x200" : " 640x480")
        << (p.sum ? " sum" : " difference") << (p.cubed ? " of cubes" : " of squares") << " zoom " << p.zoom
        << " colours " << p.colourCount << " half size " << p.halfSize << " x " << p.halfHeight;
    return out.str();
}

// The program's own settings of the mode, unless the picture names others.
PatternSettings settingsOf(const Picture& p) {
    const DisplayMode mode = p.mcga ? DisplayMode::Mode320x200x256 : DisplayMode::Mode640x480x16;
    ringview::ExplorerState explorer;
    ringview::applyModeValues(explorer, mode);
    ringdrift::DriftState drift;
    ringdrift::applyModeValues(drift, mode);
    PatternSettings s = p.program == Program::Explorer ? explorer.settings : drift.settings;
    s.zoom = p.zoom;
    s.halfSize = p.halfSize != 0 ? p.halfSize : s.halfSize;
    s.halfHeight = p.halfHeight != 0 ? p.halfHeight : s.halfHeight;
    s.colourCount = p.colourCount;
    s.isSum = p.sum ? 1 : 0;
    s.isCubed = p.cubed ? 1 : 0;
    return s;
}

// A mode, ringview's viewport and an earlier content that every undrawn
// pixel keeps.
void prepare(DisplayServices& display, const PatternSettings& s, Program program) {
    ASSERT_TRUE(display.setMode(s.isMcga != 0 ? DisplayMode::Mode320x200x256 : DisplayMode::Mode640x480x16));
    const ringcore::ModeGeometry g =
        ringcore::geometryOf(s.isMcga != 0 ? DisplayMode::Mode320x200x256 : DisplayMode::Mode640x480x16);
    for (std::int16_t y = 0; y < g.height; ++y) {
        for (std::int16_t x = 0; x < g.width; ++x) {
            // Colours start at 1, never 0, and are plotted before the viewport is set so that they
            // cover the whole screen; a pixel drawn outside the viewport can then show up as a
            // difference.
            display.plot(x, y, static_cast<std::int16_t>((x * 7 + y * 3) % (g.registers - 1) + 1));
        }
    }
    if (program == Program::Explorer) {
        const auto last = static_cast<std::int16_t>(2 * s.halfSize - 1);
        display.setViewport(0, 0, last, last);
    }
    display.seedRandom(seed);
}

void expectSamePicture(const Picture& p) {
    SCOPED_TRACE(describe(p));
    ringtest::TestHost host;
    DisplayServices display(host);
    DisplayServices reference(host);
    // Each side gets its own copy, because both may change the zoom and the results are compared.
    PatternSettings actual = settingsOf(p);
    PatternSettings expected = actual;
    prepare(display, actual, p.program);
    prepare(reference, expected, p.program);

    const ringcore::KeyCode key =
        p.program == Program::Explorer
            ? ringcore::renderExplorerPicture(display, actual, explorerLimits)
            : ringcore::renderDriftPicture(display, actual, driftLimits, driftLabelRows(actual));
    referencePicture(reference, expected, p.program);

    EXPECT_TRUE(key.isEmpty());
    EXPECT_EQ(actual.zoom, expected.zoom);
    const ringcore::Screen& got = display.screen();
    const ringcore::Screen& want = reference.screen();
    ASSERT_EQ(got.pixels.size(), want.pixels.size());
    for (std::size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] != want.pixels[i]) {
            const auto width = static_cast<std::size_t>(got.geometry.width);
            FAIL() << "pixel (" << i % width << ", " << i / width << ") is " << int{got.pixels[i]} << ", not "
                   << int{want.pixels[i]};
        }
    }
}

// The zooms of one picture: each limit of its program's table with its
// neighbours, a negative zoom, and zooms whose real values overflow: in
// pixels only (the largest column term at 0.9 x 2^31), and in column terms.
std::vector<std::int32_t> zoomsFor(const Picture& p) {
    const PrecisionLimits& limits = p.program == Program::Explorer ? explorerLimits : driftLimits;
    const PatternSettings s = settingsOf(p);
    const double exponent = p.cubed ? 3.0 : 2.0;
    // Solves (zoom / 2h)^n * (h - 1)^n = 0.9 * 2^31 for the zoom. The last column's term then
    // still fits, while a row term above a tenth of 2^31 takes the sum over. With half size 100
    // and squares this is about 88800.
    const double scale = 0.9 * 2147483648.0 / std::pow(s.halfSize - 1, exponent);
    const auto pixelsOnly = static_cast<std::int32_t>(2.0 * s.halfSize * std::pow(scale, 1.0 / exponent));
    std::vector<std::int32_t> zooms = {-3, 2, 4, 50000, 100000, 3000000, 2147483647, pixelsOnly};
    const bool sum = p.sum;
    const bool cubed = p.cubed;
    // Both modes' limits are tried in either mode, which can expose a lookup with the wrong mode
    // index.
    for (const int mcga : {0, 1}) {
        const std::int32_t limit = limits.limit[sum ? 1 : 0][cubed ? 1 : 0][mcga];
        zooms.insert(zooms.end(), {limit - 1, limit, limit + 1});
    }
    if (cubed) {
        // Cubes overflow at smaller zooms: at half size 100, zoom 4000 gives 20^3 * 99^3 in the
        // last column, about 7.8 x 10^9.
        zooms.insert(zooms.end(), {1000, 2000, 4000});
    }
    return zooms;
}

TEST(RendererEquivalence, EveryPixelOfEveryFormulaGeometryAndLimit) {
    for (const Program program : {Program::Explorer, Program::Drift}) {
        for (const bool mcga : {true, false}) {
            for (const bool sum : {true, false}) {
                for (const bool cubed : {false, true}) {
                    Picture picture{program, mcga, sum, cubed, 0, static_cast<std::int16_t>(mcga ? 256 : 16)};
                    for (const std::int32_t zoom : zoomsFor(picture)) {
                        picture.zoom = zoom;
                        expectSamePicture(picture);
                        if (HasFatalFailure()) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

// A colour count other than the modes' own: the remainder of any count.
TEST(RendererEquivalence, OtherColourCounts) {
    for (const std::int16_t colours : {std::int16_t{10}, std::int16_t{-7}}) {
        // ringview's limit for sums of cubes in 320x200 is 14, so 14 is the last zoom drawn with
        // whole numbers there, and 1000 uses reals.
        for (const std::int32_t zoom : {-3, 4, 13, 14, 1000}) {
            expectSamePicture({Program::Explorer, true, true, true, zoom, colours});
            expectSamePicture({Program::Explorer, false, false, false, zoom, colours});
        }
    }
}

// Pictures reaching beyond the viewport and the screen: clipped as by plot.
TEST(RendererEquivalence, PicturesBeyondTheViewport) {
    for (const std::int32_t zoom : {4, 13, 100, 5000}) {
        // Half sizes of 400 x 300 make an 800x600 picture on a 640x480 screen. In the second
        // picture 340 columns overrun the 320, while 180 rows leave the bottom 20 of 200
        // untouched.
        expectSamePicture({Program::Explorer, false, true, true, zoom, 16, 400, 300});
        expectSamePicture({Program::Explorer, true, false, false, zoom, 256, 170, 90});
    }
}

}  // namespace
