// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures drawn headless, without the closing wait. The first number in a
// name is the picture's width, which names its floor (floor_bench.cpp).
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "drift_state.h"
#include "explorer_state.h"
#include "renderer.h"

namespace {

using ringdrift::driftLimits;
using ringview::explorerLimits;

// The same mapping as in preparePicture, so that settings built for a mode match the screen they
// are drawn on.
ringcore::DisplayMode modeOf(bool mcga) {
    return mcga ? ringcore::DisplayMode::Mode320x200x256 : ringcore::DisplayMode::Mode640x480x16;
}

// Overwrites the zoom and both formula flags, so it has to run after applyModeValues for the
// benchmark's own choice to stand.
void setFormula(ringcore::PatternSettings& s, std::int32_t zoom, bool sum, bool cubed) {
    s.zoom = zoom;
    s.isSum = sum ? 1 : 0;
    s.isCubed = cubed ? 1 : 0;
}

// The settings each program has in the mode.
ringcore::PatternSettings explorer(std::int32_t zoom, bool mcga, bool sum, bool cubed) {
    // A fresh state for each call, so no benchmark inherits settings from another.
    ringview::ExplorerState state;
    ringview::applyModeValues(state, modeOf(mcga));
    setFormula(state.settings, zoom, sum, cubed);
    return state.settings;
}

ringcore::PatternSettings drift(std::int32_t zoom, bool mcga, bool sum, bool cubed) {
    ringdrift::DriftState state;
    ringdrift::applyModeValues(state, modeOf(mcga));
    setFormula(state.settings, zoom, sum, cubed);
    return state.settings;
}

// The host, display and mode are set up once, outside the timed loop. Each iteration draws over
// the picture before it, with no clearing in between.
void explorerPicture(benchmark::State& bench, const ringcore::PatternSettings& s) {
    ringbench::BenchHost host;
    ringcore::DisplayServices display(host);
    ringbench::preparePicture(display, s.isMcga != 0, s.halfSize, false);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ringcore::renderExplorerPicture(display, s, explorerLimits));
    }
}

void driftPicture(benchmark::State& bench, ringcore::PatternSettings s) {
    ringbench::BenchHost host;
    ringcore::DisplayServices display(host);
    ringbench::preparePicture(display, s.isMcga != 0, s.halfSize, true);
    // Needed only for labelRows, since drift() hands back the settings without the rest of its
    // state.
    ringdrift::DriftState state;
    ringdrift::applyModeValues(state, modeOf(s.isMcga != 0));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ringcore::renderDriftPicture(display, s, driftLimits, state.labelRows));
    }
}

void BM_Explorer200Default(benchmark::State& bench) {
    explorerPicture(bench, explorer(4, true, true, false));
}
void BM_Explorer480IntegerSquares(benchmark::State& bench) {
    explorerPicture(bench, explorer(100, false, true, false));
}
void BM_Explorer480RealSquares(benchmark::State& bench) {
    explorerPicture(bench, explorer(1000, false, true, false));
}
// Only the sum flag differs from BM_Explorer480RealSquares, so the gap between the two times is
// the cost of the difference formula.
void BM_Explorer480RealSquareDifference(benchmark::State& bench) {
    explorerPicture(bench, explorer(1000, false, false, false));
}
void BM_Explorer480RealCubes(benchmark::State& bench) {
    explorerPicture(bench, explorer(1000, false, true, true));
}
void BM_Explorer480RealCubeDifference(benchmark::State& bench) {
    explorerPicture(bench, explorer(1000, false, false, true));
}
void BM_Drift640IntegerSquares(benchmark::State& bench) {
    driftPicture(bench, drift(100, false, true, false));
}

}  // namespace

// Microseconds, as in the floor benchmarks, so a time here can be divided directly by its floor.
BENCHMARK(BM_Explorer200Default)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480IntegerSquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealSquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealSquareDifference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealCubes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealCubeDifference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drift640IntegerSquares)->Unit(benchmark::kMicrosecond);
