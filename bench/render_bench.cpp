// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures drawn headless, without the closing wait, on each of the
// renderer's computations. The first number in a name is the picture's width,
// which names its store floor (store_floor_bench.cpp); the label names the
// computation. Each picture is drawn once first and must be the one named:
// its computation and its digest.
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>

#include "bench_host.h"
#include "drift_state.h"
#include "explorer_state.h"
#include "renderer.h"

namespace {

using ringcore::Computation;
using ringdrift::driftLimits;
using ringview::explorerLimits;

struct Picture {
    const char* name;
    bool drift;
    bool mcga;
    bool sum;
    bool cubed;
    std::int32_t zoom;
    Computation computation;
    std::uint64_t digest;
};

// The sums at the narrow real path's smallest zooms are one above the
// precision limits; cubes take the wide path up to zoom 75 at 480 pixels.
constexpr Picture pictures[] = {
    {"BM_Explorer200Default", false, true, true, false, 4, Computation::Integer, 0x483d8972fe5af465},
    {"BM_Explorer480IntegerSquares", false, false, true, false, 100, Computation::Integer, 0xe17bfb8d9a05b575},
    {"BM_Explorer480RealSquares", false, false, true, false, 1000, Computation::NarrowReal, 0xa68bd480967b7f75},
    {"BM_Explorer480RealSquareDifference", false, false, false, false, 1000, Computation::NarrowReal,
     0x3c8f21acdbe71855},
    {"BM_Explorer480RealCubes", false, false, true, true, 1000, Computation::NarrowReal, 0x845b990e30d71625},
    {"BM_Explorer480RealCubeDifference", false, false, false, true, 1000, Computation::NarrowReal, 0x6fe26545dcb58435},
    {"BM_Explorer480RealSquaresZoom121", false, false, true, false, 121, Computation::NarrowReal, 0x0968ba880e61cfe5},
    {"BM_Explorer480RealSquareDifferenceZoom181", false, false, false, false, 181, Computation::NarrowReal,
     0x0916ca84b5c11b85},
    {"BM_Explorer480WideCubesZoom20", false, false, true, true, 20, Computation::WideReal, 0x5d48da42ae600985},
    {"BM_Explorer480WideCubeDifferenceZoom20", false, false, false, true, 20, Computation::WideReal,
     0xd6ba26b5ac7f1b55},
    {"BM_Explorer200WideCubesZoom15", false, true, true, true, 15, Computation::WideReal, 0xd527c168cf0a8f75},
    {"BM_Explorer200WideCubeDifferenceZoom16", false, true, false, true, 16, Computation::WideReal, 0xcf55c07e47158725},
    {"BM_Drift640IntegerSquares", true, false, true, false, 100, Computation::Integer, 0xad3d3592c8b1ea12},
};

const char* nameOf(Computation c) {
    switch (c) {
    case Computation::Integer:
        return "integer";
    case Computation::NarrowReal:
        return "narrow real";
    case Computation::WideReal:
        return "wide real";
    }
    return "";
}

// The settings the program has in the mode.
ringcore::PatternSettings settingsOf(const Picture& p) {
    const auto mode = p.mcga ? ringcore::DisplayMode::Mode320x200x256 : ringcore::DisplayMode::Mode640x480x16;
    ringcore::PatternSettings s;
    if (p.drift) {
        ringdrift::DriftState state;
        ringdrift::applyModeValues(state, mode);
        s = state.settings;
    } else {
        ringview::ExplorerState state;
        ringview::applyModeValues(state, mode);
        s = state.settings;
    }
    s.zoom = p.zoom;
    s.isSum = p.sum ? 1 : 0;
    s.isCubed = p.cubed ? 1 : 0;
    return s;
}

void drawPicture(benchmark::State& bench, const Picture& p) {
    ringbench::BenchHost host;
    ringcore::DisplayServices display(host);
    ringcore::PatternSettings s = settingsOf(p);
    ringbench::preparePicture(display, p.mcga, s.halfSize, p.drift);
    const ringcore::PrecisionLimits& limits = p.drift ? driftLimits : explorerLimits;
    ringdrift::DriftState driftState;
    ringdrift::applyModeValues(driftState, display.screen().mode);
    const auto draw = [&] {
        return p.drift ? ringcore::renderDriftPicture(display, s, limits, driftState.labelRows)
                       : ringcore::renderExplorerPicture(display, s, limits);
    };
    draw();
    const Computation computation = ringcore::pictureComputation(s, limits);
    const std::uint64_t digest = ringbench::digestOf(display.screen().pixels);
    if (computation != p.computation || digest != p.digest) {
        char message[160];
        std::snprintf(message, sizeof message, "drew the %s picture %016" PRIx64 " and not the %s picture %016" PRIx64,
                      nameOf(computation), digest, nameOf(p.computation), p.digest);
        bench.SkipWithError(message);
        return;
    }
    for (auto _ : bench) {
        benchmark::DoNotOptimize(draw());
    }
    bench.SetLabel(nameOf(p.computation));
}

[[maybe_unused]] const bool registered = [] {
    for (const Picture& p : pictures) {
        benchmark::RegisterBenchmark(p.name, drawPicture, p)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
