// SPDX-License-Identifier: GPL-2.0-or-later
// The renderer in WebAssembly, run by Node.js (bench/web_measure.py): the
// 480x480 pictures of render_bench.cpp, in microseconds and as a ratio to
// the store floor of store_floor_bench.cpp. Built twice: plain,
// and with Asyncify and a host that hands control back every 16 ms as the
// browser's host does, which shows what Asyncify and the yields cost.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>

#include "bench_host.h"
#include "renderer.h"

#ifdef RINGBENCH_ASYNCIFY
#include <emscripten/emscripten.h>
#endif

namespace {

constexpr ringcore::PrecisionLimits explorerLimits = {{{{180, 460}, {7, 15}}, {{120, 320}, {7, 14}}}};

// Milliseconds spent handing control back, which the times leave out: a
// yield's wait is the runtime's timer, not the program's work.
double yielded = 0.0;

#ifdef RINGBENCH_ASYNCIFY
class YieldingHost final : public ringcore::Host {
public:
    bool canShow(ringcore::DisplayMode) override { return true; }
    void modeChanged(const ringcore::Screen&) override {}
    void paletteChanged(const ringcore::Screen&) override {}
    bool pump(const ringcore::Screen& screen, bool changed, ringcore::Activity activity,
              ringcore::KeyQueue& keys) override {
        if (++polls_ == 32) {
            polls_ = 0;
            const double now = emscripten_get_now();
            if (now - last_ >= 16.0) {
                emscripten_sleep(0);
                last_ = emscripten_get_now();
                yielded += last_ - now;
            }
        }
        return inner_.pump(screen, changed, activity, keys);
    }
    std::int32_t clockHundredths(ringcore::Activity) override { return 0; }
    void writeTextMode(std::string_view) override {}
    void restoreTextMode() override {}

private:
    ringbench::BenchHost inner_;
    double last_ = 0.0;
    int polls_ = 0;
};
using Host = YieldingHost;
#else
using Host = ringbench::BenchHost;
#endif

// The best time of one call of draw, over 5 runs of 200, its yields left out.
template <typename Draw>
double bestMicroseconds(Draw draw) {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        constexpr int pictures = 200;
        const auto start = std::chrono::steady_clock::now();
        const double yieldedBefore = yielded;
        for (int i = 0; i < pictures; ++i) {
            draw();
        }
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, (took.count() - (yielded - yieldedBefore) * 1000.0) / pictures);
    }
    return best;
}

constexpr std::int32_t halfSize = 240;

double microsecondsPerPicture(std::int32_t zoom, bool cubed) {
    ringcore::PatternSettings s;
    s.zoom = zoom;
    s.halfSize = s.halfHeight = halfSize;
    s.colourCount = 16;
    s.isMcga = 0;
    s.isCubed = cubed ? 1 : 0;
    Host host;
    ringcore::DisplayServices display(host);
    ringbench::preparePicture(display, false, s.halfSize, false);
    return bestMicroseconds([&] { ringcore::renderExplorerPicture(display, s, explorerLimits); });
}

// The store floor of store_floor_bench.cpp: the picture's four mirrored byte
// stores per value alone, with no arithmetic.
double storeFloorMicroseconds() {
    Host host;
    ringcore::DisplayServices display(host);
    ringbench::preparePicture(display, false, halfSize, false);
    return bestMicroseconds([&] {
        for (std::int32_t x = 0; x < halfSize; ++x) {
            display.plotMirrored(static_cast<std::int16_t>(halfSize + x), static_cast<std::int16_t>(halfSize - 1 - x),
                                 static_cast<std::int16_t>(halfSize), static_cast<std::int16_t>(halfSize - 1),
                                 std::size_t{halfSize}, [](std::size_t) { return std::int16_t{7}; });
        }
    });
}

}  // namespace

int main() {
    const double floor = storeFloorMicroseconds();
    std::printf("480x480 store floor: %.1f us\n", floor);
    const struct {
        const char* name;
        std::int32_t zoom;
        bool cubed;
    } pictures[] = {{"integer path, zoom 100", 100, false},
                    {"narrow real path, zoom 1000", 1000, false},
                    {"narrow real path, cubes, zoom 1000", 1000, true},
                    {"wide real path, cubes, zoom 20", 20, true}};
    for (const auto& picture : pictures) {
        const double us = microsecondsPerPicture(picture.zoom, picture.cubed);
        std::printf("480x480 %s: %.1f us, %.2f x the store floor\n", picture.name, us, us / floor);
    }
    return 0;
}
