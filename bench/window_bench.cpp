// SPDX-License-Identifier: GPL-2.0-or-later
// Costs of the window realisation on a real X display; bench/window_measure.sh
// runs them under Xvfb.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "display.h"
#include "window_host.h"

namespace {

using ringcore::Activity;
using ringcore::DisplayMode;

ringcore::WindowOptions optionsOf(int scale, ringcore::Scaling scaling) {
    ringcore::WindowOptions options;
    options.scale = scale;
    options.scaling = scaling;
    return options;
}

struct Window {
    explicit Window(int scale = 0, ringcore::Scaling scaling = ringcore::Scaling::Sharp)
        : host{ringcore::AdapterClass::Vga, optionsOf(scale, scaling), "ringbench"} {}

    ringcore::WindowHost host;
    ringcore::DisplayServices display{host};

    // False (and the benchmark skipped) when no window can be opened.
    bool open(benchmark::State& state, DisplayMode mode = DisplayMode::Mode640x480x16) {
        if (std::getenv("DISPLAY") == nullptr || !display.setMode(mode)) {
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

// Converting and presenting one changed frame in a 1920x1440 (--scale=6) or a
// 320x240 (--scale=1) window, for each scaling (0 sharp, 1 integer, 2 nearest)
// and mode (0 320x200, 1 640x480): 640x480 in the small window is scaled down.
void windowPresent(benchmark::State& state) {
    const auto scaling = static_cast<ringcore::Scaling>(state.range(0));
    const DisplayMode mode = state.range(1) == 0 ? DisplayMode::Mode320x200x256 : DisplayMode::Mode640x480x16;
    const auto scale = static_cast<int>(state.range(2));
    Window w(scale, scaling);
    if (!w.open(state, mode)) {
        return;
    }
    ringcore::KeyQueue keys;
    keys.push(ringcore::KeyCode::character('k'));  // a waiting key: the idle pump does not sleep
    for (auto _ : state) {
        w.host.pump(w.display.screen(), true, Activity::Idle, keys);
    }
    const char* scalingNames[] = {"sharp", "integer", "nearest"};
    state.SetLabel(std::string(scalingNames[state.range(0)]) + (state.range(1) == 0 ? " 320x200" : " 640x480") +
                   (scale == 6 ? " in 1920x1440" : " in 320x240"));
}
BENCHMARK(windowPresent)->ArgsProduct({{0, 1, 2}, {0, 1}, {6, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
