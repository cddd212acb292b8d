// Pictures drawn headless, without the closing wait.
#include <benchmark/benchmark.h>

#include "display.h"
#include "renderer.h"

namespace {

// A host whose first poll in the closing wait returns a key, so that only
// the drawing is measured.
class BenchHost final : public ringcore::Host {
public:
    bool canShow(ringcore::DisplayMode) override { return true; }
    void modeChanged(const ringcore::Screen&) override {}
    void paletteChanged(const ringcore::Screen&) override {}
    bool pump(const ringcore::Screen&, bool, ringcore::Activity activity, ringcore::KeyQueue& keys) override {
        if (activity == ringcore::Activity::ClosingWait) {
            keys.push(ringcore::KeyCode::character(' '));
        }
        return true;
    }
    std::int32_t clockHundredths(ringcore::Activity) override { return 0; }
    void writeTextMode(std::string_view) override {}
    void restoreTextMode() override {}
};

constexpr ringcore::PrecisionLimits explorerLimits = {{{{180, 460}, {7, 15}}, {{120, 320}, {7, 14}}}};

void explorerPicture(benchmark::State& bench, ringcore::PatternSettings s) {
    BenchHost host;
    ringcore::DisplayServices display(host);
    display.setMode(s.isMcga != 0 ? ringcore::DisplayMode::Mode320x200x256 : ringcore::DisplayMode::Mode640x480x16);
    const auto last = static_cast<std::int16_t>(2 * s.halfSize - 1);
    display.setViewport(0, 0, last, last);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ringcore::renderExplorerPicture(display, s, explorerLimits));
    }
}

ringcore::PatternSettings settings(std::int32_t zoom, bool mcga, bool sum, bool cubed) {
    ringcore::PatternSettings s;
    s.zoom = zoom;
    s.halfSize = s.halfHeight = mcga ? 100 : 240;
    s.colourCount = mcga ? 256 : 16;
    s.isMcga = mcga ? 1 : 0;
    s.isSum = sum ? 1 : 0;
    s.isCubed = cubed ? 1 : 0;
    return s;
}

void BM_Explorer200Default(benchmark::State& bench) {
    explorerPicture(bench, settings(4, true, true, false));
}
void BM_Explorer480IntegerSquares(benchmark::State& bench) {
    explorerPicture(bench, settings(100, false, true, false));
}
void BM_Explorer480RealSquares(benchmark::State& bench) {
    explorerPicture(bench, settings(1000, false, true, false));
}
void BM_Explorer480RealCubeDifference(benchmark::State& bench) {
    explorerPicture(bench, settings(1000, false, false, true));
}

}  // namespace

BENCHMARK(BM_Explorer200Default)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480IntegerSquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealSquares)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Explorer480RealCubeDifference)->Unit(benchmark::kMicrosecond);
