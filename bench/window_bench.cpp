// SPDX-License-Identifier: GPL-2.0-or-later
// Costs of the window realisation on a real X display; bench/window_measure.sh
// runs them under Xvfb.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "display.h"
#include "window_host.h"

namespace {

using ringcore::Activity;
using ringcore::DisplayMode;

struct Window {
    ringcore::WindowHost host{ringcore::AdapterClass::Vga, ringcore::WindowOptions{}, "ringbench"};
    ringcore::DisplayServices display{host};

    // False (and the benchmark skipped) when no window can be opened.
    bool open(benchmark::State& state) {
        if (std::getenv("DISPLAY") == nullptr || !display.setMode(DisplayMode::Mode640x480x16)) {
            state.SkipWithError("no X display");
            return false;
        }
        return true;
    }
};

// One pollKey after a column pair while a picture is drawn, presents included.
void windowPollKeyWhileDrawing(benchmark::State& state) {
    Window w;
    if (!w.open(state)) {
        return;
    }
    w.display.setActivity(Activity::Drawing);
    std::int16_t x = 0;
    for (auto _ : state) {
        w.display.plot(x, 0, 9);
        x = static_cast<std::int16_t>((x + 1) % 640);
        benchmark::DoNotOptimize(w.display.pollKey());
    }
}
BENCHMARK(windowPollKeyWhileDrawing);

// Converting and presenting one changed 640x480 frame in the default 960x720 window.
void windowPresent640x480(benchmark::State& state) {
    Window w;
    if (!w.open(state)) {
        return;
    }
    ringcore::KeyQueue keys;
    keys.push(ringcore::KeyCode::character('k'));  // a waiting key: the idle pump does not sleep
    for (auto _ : state) {
        w.host.pump(w.display.screen(), true, Activity::Idle, keys);
    }
}
BENCHMARK(windowPresent640x480);

}  // namespace
