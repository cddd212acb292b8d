// SPDX-License-Identifier: GPL-2.0-or-later
// Headless recordings as the programs make them: the cost per GIF frame and
// its size, for whole new pictures (the drift) and for a paced build-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "drift.h"
#include "explorer.h"
#include "gif_recorder.h"
#include "headless_host.h"

namespace {

void record(benchmark::State& bench, ringcore::ProgramMain program, const char* script, std::int32_t pace) {
    // Named with the process id: two benchmark runs at once keep apart.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ringbench-record-" + std::to_string(getpid()) + ".gif")).string();
    std::string error;
    const auto steps = ringcore::parseKeyScript(script, error);
    std::int64_t frames = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : bench) {
        std::ostringstream out;
        ringcore::HeadlessHost host(ringcore::AdapterClass::Vga, *steps, 12 * 360000, out, out);
        ringcore::GifRecorder recorder(path);
        host.record(&recorder, pace);
        ringcore::DisplayServices display(host);
        ringcore::runWithDisplay(display, program);
        if (!recorder.finish(host.recordingHundredths(), error)) {
            bench.SkipWithError(error.c_str());
            return;
        }
        frames += recorder.framesWritten();
        bytes += std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    bench.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    bench.counters["bytes/frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
}

// Twenty-one pictures of the drift, one frame each.
void BM_RecordDriftPictures(benchmark::State& bench) {
    record(bench, ringdrift::runDrift, "{wait:20}", 0);
}
// ringview's first picture and zoom 30 built up at 120 column pairs a second.
void BM_RecordPacedBuildUp(benchmark::State& bench) {
    record(bench, ringview::runExplorer, "{Enter}30{Enter}", 120);
}

BENCHMARK(BM_RecordDriftPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPacedBuildUp)->Unit(benchmark::kMillisecond);

}  // namespace
