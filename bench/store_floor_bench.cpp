// SPDX-License-Identifier: GPL-2.0-or-later
// The store floor of each picture: the renderer's own stores alone, four
// mirrored byte stores of a fixed colour per value of the quadrant, column
// pair by column pair, with no arithmetic; the least any computation of the
// picture can cost.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench_host.h"

namespace {

void storeFloorOf(benchmark::State& bench, bool mcga, std::int32_t halfSize, std::int32_t halfHeight, bool drift) {
    ringbench::BenchHost host;
    ringcore::DisplayServices display(host);
    ringbench::preparePicture(display, mcga, halfSize, drift);
    const auto rows = static_cast<std::size_t>(halfHeight);
    for (auto _ : bench) {
        for (std::int32_t x = 0; x < halfSize; ++x) {
            display.plotMirrored(static_cast<std::int16_t>(halfSize + x), static_cast<std::int16_t>(halfSize - 1 - x),
                                 static_cast<std::int16_t>(halfHeight), static_cast<std::int16_t>(halfHeight - 1), rows,
                                 [](std::size_t) { return std::int16_t{7}; });
        }
        benchmark::DoNotOptimize(display.screen().pixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_StoreFloor200(benchmark::State& bench) {
    storeFloorOf(bench, true, 100, 100, false);
}
void BM_StoreFloor480(benchmark::State& bench) {
    storeFloorOf(bench, false, 240, 240, false);
}
void BM_StoreFloor640(benchmark::State& bench) {
    storeFloorOf(bench, false, 320, 240, true);
}

}  // namespace

BENCHMARK(BM_StoreFloor200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFloor480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFloor640)->Unit(benchmark::kMicrosecond);
