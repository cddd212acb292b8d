// SPDX-License-Identifier: GPL-2.0-or-later
// Prints a digest of every picture of a table of cases, drawn by the renderer
// of this build: every formula in both programs' geometries, the zooms around
// each precision limit, the cube wraps, the real path and its overflows,
// other colour counts and pictures beyond the screen. The
// native build and the browser build (run by Node.js) must print the same
// lines: tests/scripts/web_pictures.sh compares them.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench_host.h"
#include "display.h"
#include "drift_state.h"
#include "explorer_state.h"
#include "renderer.h"

namespace {

using ringdrift::driftLimits;
using ringview::explorerLimits;

struct Geometry {
    std::int32_t halfSize = 0;  // 0: the program's own for the mode, and its colour count
    std::int32_t halfHeight = 0;
    std::int16_t colourCount = 0;
};

void printPicture(bool drift, bool mcga, bool sum, bool cubed, std::int32_t zoom, Geometry g = {}) {
    ringbench::BenchHost host;  // ends every closing wait at its first poll
    ringcore::DisplayServices display(host);
    ringcore::PatternSettings s;
    s.zoom = zoom;
    s.halfSize = g.halfSize != 0 ? g.halfSize : drift ? (mcga ? 160 : 320) : (mcga ? 100 : 240);
    s.halfHeight = g.halfHeight != 0 ? g.halfHeight : mcga ? 100 : 240;
    s.colourCount = mcga ? std::int16_t{256} : std::int16_t{16};
    if (g.colourCount != 0) {
        s.colourCount = g.colourCount;
    }
    s.isMcga = mcga ? 1 : 0;
    s.isSum = sum ? 1 : 0;
    s.isCubed = cubed ? 1 : 0;
    display.setMode(mcga ? ringcore::DisplayMode::Mode320x200x256 : ringcore::DisplayMode::Mode640x480x16);
    display.seedRandom(3.0F);
    if (drift) {
        ringcore::renderDriftPicture(display, s, driftLimits, mcga ? 22 : 28);
    } else {
        const auto last = static_cast<std::int16_t>(2 * s.halfSize - 1);
        display.setViewport(0, 0, last, last);
        ringcore::renderExplorerPicture(display, s, explorerLimits);
    }
    std::printf("%s %s %s %s zoom %d, %d x %d, %d colours: %016llx, zoom after %d\n", drift ? "ringdrift" : "ringview",
                mcga ? "320x200" : "640x480", sum ? "sum" : "difference", cubed ? "cubes" : "squares", zoom, s.halfSize,
                s.halfHeight, s.colourCount,
                static_cast<unsigned long long>(ringbench::digestOf(display.screen().pixels)), s.zoom);
}

}  // namespace

int main() {
    for (const bool drift : {false, true}) {
        const ringcore::PrecisionLimits& limits = drift ? driftLimits : explorerLimits;
        for (const bool mcga : {true, false}) {
            for (const bool sum : {true, false}) {
                for (const bool cubed : {false, true}) {
                    std::vector<std::int32_t> zooms = {-3, 2, 4, 50000, 100000, 3000000, 2147483647};
                    for (const int m : {0, 1}) {
                        const std::int32_t limit = limits.limit[sum ? 1 : 0][cubed ? 1 : 0][m];
                        // One at a time: gcc 12 for aarch64 warns falsely of an overflow in
                        // the insert of an initializer list here.
                        for (const std::int32_t offset : {-1, 0, 1, 2}) {
                            zooms.push_back(limit + offset);
                        }
                    }
                    const std::vector<std::int32_t> more =
                        cubed ? std::vector<std::int32_t>{11, 12, 13, 16, 20, 37, 100, 1000, 2000, 4000}
                              : std::vector<std::int32_t>{321, 461, 1000, 5000, 20000, 33333};
                    zooms.insert(zooms.end(), more.begin(), more.end());
                    for (const std::int32_t zoom : zooms) {
                        printPicture(drift, mcga, sum, cubed, zoom);
                    }
                }
            }
        }
    }
    // Other colour counts, and pictures reaching beyond the viewport and the screen.
    for (const std::int16_t colours : {std::int16_t{10}, std::int16_t{-7}}) {
        for (const std::int32_t zoom : {-3, 4, 13, 14, 1000}) {
            printPicture(false, true, true, true, zoom, {100, 100, colours});
            printPicture(false, false, false, false, zoom, {240, 240, colours});
        }
    }
    for (const std::int32_t zoom : {4, 13, 100, 5000}) {
        printPicture(false, false, true, true, zoom, {400, 300, 16});
        printPicture(false, true, false, false, zoom, {170, 90, 256});
    }
    return 0;
}
