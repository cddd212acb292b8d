// SPDX-License-Identifier: GPL-2.0-or-later
// The plot floor of each picture: every one of its pixels written once
// through plot with a fixed colour, row by row.
#include <benchmark/benchmark.h>

#include "bench_host.h"

namespace {

void floorOf(benchmark::State& bench, bool mcga, std::int32_t halfSize, std::int32_t halfHeight, bool drift) {
    ringbench::BenchHost host;
    ringcore::DisplayServices display(host);
    ringbench::preparePicture(display, mcga, halfSize, drift);
    const auto width = static_cast<std::int16_t>(2 * halfSize);
    const auto height = static_cast<std::int16_t>(2 * halfHeight);
    for (auto _ : bench) {
        for (std::int16_t y = 0; y < height; ++y) {
            for (std::int16_t x = 0; x < width; ++x) {
                display.plot(x, y, 7);
            }
        }
        benchmark::DoNotOptimize(display.screen().pixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_Floor200(benchmark::State& bench) {
    floorOf(bench, true, 100, 100, false);
}
void BM_Floor480(benchmark::State& bench) {
    floorOf(bench, false, 240, 240, false);
}
void BM_Floor640(benchmark::State& bench) {
    floorOf(bench, false, 320, 240, true);
}

}  // namespace

BENCHMARK(BM_Floor200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor640)->Unit(benchmark::kMicrosecond);
