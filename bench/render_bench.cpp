// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures drawn headless, without the closing wait. The first number in a
// name is the picture's width, which names its floor (floor_bench.cpp).
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "renderer.h"

namespace {

constexpr ringcore::PrecisionLimits explorerLimits = {{{{180, 460}, {7, 15}}, {{120, 320}, {7, 14}}}};
constexpr ringcore::PrecisionLimits driftLimits = {{{{140, 290}, {4, 7}}, {{110, 240}, {0, 7}}}};

ringcore::PatternSettings explorer(std::int32_t zoom, bool mcga, bool sum, bool cubed) {
    ringcore::PatternSettings s;
    s.zoom = zoom;
    s.halfSize = s.halfHeight = mcga ? 100 : 240;
    s.colourCount = mcga ? 256 : 16;
    s.isMcga = mcga ? 1 : 0;
    s.isSum = sum ? 1 : 0;
    s.isCubed = cubed ? 1 : 0;
    return s;
}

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
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ringcore::renderDriftPicture(display, s, driftLimits, 28));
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
    ringcore::PatternSettings s = explorer(100, false, true, false);
    s.halfSize = 320;
    driftPicture(bench, s);
}

}  // namespace

BENCHMARK(BM_Explorer200Default)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480IntegerSquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealSquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealSquareDifference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealCubes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealCubeDifference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drift640IntegerSquares)->Unit(benchmark::kMicrosecond);
