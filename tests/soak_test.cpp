// SPDX-License-Identifier: GPL-2.0-or-later
// Long headless runs of both programs on the virtual clock: ringview's
// auto-zoom with every step size and ringdrift's drift, in both display modes
// and with every formula. Each picture's zoom is checked against the step and
// drift rules, recomputed here in exact integer arithmetic, and the resident
// memory must stay flat after the first pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "drift.h"
#include "explorer.h"
#include "renderer.h"

using ringcore::Activity;
using ringcore::DisplayMode;
using ringcore::KeyCode;

namespace {

// A lower bound, not an exact count: the explorer test finishes the round it is in, and the drift
// test splits the number into equal segments, rounded up.
constexpr int soakPictures = 10000;
// The sanitizers' allocator holds on to freed memory for a while.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool checkMemory = false;
#else
constexpr bool checkMemory = true;
#endif
// Both modes have been shown by then.
constexpr int warmUpPictures = 200;
// In bytes, like the result of residentBytes().
constexpr long memoryTolerance = 256L * 1024;

// The second number in statm is the resident size. The kernel counts it in pages, hence the
// multiplication by the page size.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Gives the keys typed ahead one per poll, but only once a picture is
// finished; counts the pictures by their first drawing poll.
class SoakHost final : public ringcore::Host {
public:
    std::deque<KeyCode> typed;
    // Called from inside pump() after `pictures` has been raised, so a callback sees the number of
    // the picture now starting and the settings it is drawn with.
    std::function<void()> onPictureStart;
    int pictures = 0;

    // Only queues the text; pump() hands it out later. Text for a prompt must therefore be typed
    // before the key that opens the prompt is pressed.
    void type(const std::string& text) {
        for (const char c : text) {
            typed.push_back(KeyCode::character(static_cast<unsigned char>(c)));
        }
    }

    bool canShow(DisplayMode) override { return true; }
    void modeChanged(const ringcore::Screen&) override {}
    void paletteChanged(const ringcore::Screen&) override {}
    bool pump(const ringcore::Screen&, bool, Activity activity, ringcore::KeyQueue& keys) override {
        // A picture starts where the activity changes to drawing: the polls Drawing, Drawing,
        // ClosingWait, Drawing count as two pictures. `last_` starts as Idle so that the very
        // first picture counts too.
        if (activity == Activity::Drawing && last_ != Activity::Drawing) {
            ++pictures;
            if (onPictureStart) {
                onPictureStart();
            }
        }
        last_ = activity;
        // Keys are held back while drawing, so none of them can cut a picture short and upset the
        // zoom sequence.
        if (activity != Activity::Drawing && !typed.empty()) {
            keys.push(typed.front());
            typed.pop_front();
        }
        return true;
    }
    // Time passes only when the clock is read during a closing wait, one hundredth per reading.
    // Waits thus run out after a number of readings instead of real time. The remainder takes the
    // last hundredth of the day, 8639999, back to 0.
    std::int32_t clockHundredths(Activity activity) override {
        if (activity == Activity::ClosingWait) {
            clock_ = (clock_ + 1) % ringcore::hundredthsPerDay;
        }
        return clock_;
    }
    void writeTextMode(std::string_view) override {}
    void restoreTextMode() override {}

private:
    Activity last_ = Activity::Idle;
    std::int32_t clock_ = 23 * 60 * 60 * 100;  // the run crosses midnight
};

// round(zoom x factor + 1), ties to even, for a single-precision factor in
// [1, 2): factor = m / 2^23 exactly.
std::int64_t timesFactorPlusOne(std::int64_t zoom, float factor) {
    // Exact, because a float in [1, 2) has 23 fraction bits: 1.5 becomes 12582912. The product
    // with a 32-bit zoom stays below 2^55 and fits the 64-bit type.
    const auto m = static_cast<std::int64_t>(std::ldexp(static_cast<double>(factor), 23));
    const std::int64_t scaled = zoom * m + (std::int64_t{1} << 23);
    std::int64_t whole = scaled >> 23;
    // The low 23 bits are the fraction and `half` is exactly 0.5. A zoom of 5 with factor 1.5
    // gives 8.5 and stays at the even 8; a zoom of 7 gives 11.5 and goes up to 12.
    const std::int64_t rest = scaled & ((std::int64_t{1} << 23) - 1);
    const std::int64_t half = std::int64_t{1} << 22;
    if (rest > half || (rest == half && whole % 2 == 1)) {
        ++whole;
    }
    return whole;
}

// One auto-zoom step up: +1, +2, or x1.05, x1.1, x1.2, x1.5 then + 1.
std::int64_t autoZoomStep(std::int64_t zoom, int stepIndex) {
    constexpr float factors[] = {1.05F, 1.1F, 1.2F, 1.5F};
    // Indexes 0 and 1 add 1 and 2; from 2 on the index less 2 picks the factor. Index 2 takes 4 to
    // 4 * 1.05 + 1 = 5.2, rounded to 5.
    return stepIndex <= 1 ? zoom + 1 + stepIndex : timesFactorPlusOne(zoom, factors[stepIndex - 2]);
}

// The drift from one picture to the next.
std::int64_t driftStep(std::int64_t zoom, std::int64_t halfSize, bool cubed) {
    std::int64_t next = 0;
    // Cubed patterns creep by 1 at any size, so this test comes before the size ranges. Others
    // grow by half below halfSize, by a tenth plus 1 up to ten times halfSize, and by 1 beyond
    // that.
    if (cubed || zoom > 10 * halfSize) {
        next = zoom + 1;
    } else if (zoom < halfSize) {
        next = (3 * zoom) / 2;
        // The division dropped a half, and ties go to the even number: 5 gives 7.5 and becomes 8,
        // while 7 gives 10.5 and stays 10.
        if (3 * zoom % 2 == 1 && next % 2 == 1) {
            ++next;
        }
    } else {
        next = timesFactorPlusOne(zoom, 1.1F);
    }
    // The sum is made in 64 bits and then capped, so a zoom at the 32-bit maximum stays there
    // instead of wrapping.
    return std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max());
}

// Results of one run; both memory figures are in bytes and report() turns them into KB.
struct Rate {
    int pictures;
    double seconds;
    long memoryAfterWarmUp;
    long memoryAtEnd;
};

void report(const char* what, const Rate& r) {
    std::printf(
        "%s: %d pictures in %.2f s, %.0f pictures per second; resident memory %ld KB after %d pictures, "
        "%ld KB at the end\n",
        what, r.pictures, r.seconds, r.pictures / r.seconds, r.memoryAfterWarmUp / 1024, warmUpPictures,
        r.memoryAtEnd / 1024);
    // Only growth counts: a process that has shrunk since the warm-up passes.
    if (checkMemory) {
        EXPECT_LE(r.memoryAtEnd - r.memoryAfterWarmUp, memoryTolerance) << what;
    }
}

// A ringview session driven pass by pass from the test, without the program's own main loop.
// `host` must stay declared before `display`, which is built on it and has to be destroyed first.
// The constructor draws a picture in the 320x200 mode and then presses v, so both modes are in use
// before memory is measured.
struct Explorer {
    SoakHost host;
    ringcore::DisplayServices display{host};
    ringview::ExplorerState state;

    Explorer() {
        ringview::initialiseExplorerState(state);
        EXPECT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
        ringview::setPictureViewport(display, state);
        ringview::renderPicture(display, state);
        press('v');
    }
    void press(char key) {
        state.pendingKey = KeyCode::character(static_cast<unsigned char>(key));
        // A pass may leave another key pending, so passes go on until none is left and the session
        // is ready for the next command.
        while (!state.pendingKey.isEmpty()) {
            ringview::commandPass(display, state);
        }
    }
};

// Runs auto-zoom from a typed zoom up to the bound for each mode, formula and step size,
// collecting the zoom at each picture start, then checks the whole sequence against
// autoZoomStep().
TEST(Soak, ExplorerAutoZoomWithEveryStepSize) {
    Explorer e;
    long memoryAfterWarmUp = 0;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::int32_t> zooms;
    e.host.onPictureStart = [&] {
        zooms.push_back(e.state.settings.zoom);
        if (e.host.pictures == warmUpPictures) {
            memoryAfterWarmUp = residentBytes();
        }
    };
    // The limit is tested only between rounds, so each round completes its 2 x 2 x 6 = 24 runs.
    // Even rounds press l and odd ones h.
    for (int round = 0; e.host.pictures < soakPictures; ++round) {
        for (const char mode : {'m', 'v'}) {
            for (const char formula : {'+', 'd'}) {
                e.press(mode);
                e.press(formula);
                e.press(round % 2 == 0 ? 'l' : 'h');
                for (int step = 0; step < 6; ++step) {
                    // The additive steps start close to the bound of 1000000.
                    e.host.type(step <= 1 ? "999900\r" : "4\r");
                    e.press('e');
                    // The s at the end of each run moves to the next step size. After the sixth it
                    // must be back at 0, or the next formula's first run fails here.
                    ASSERT_EQ(e.state.stepIndex, step);
                    // Drops the zooms recorded while the entry was handled, so that the first one
                    // left belongs to auto-zoom.
                    zooms.clear();
                    e.press('a');
                    // Auto-zoom runs until a pass draws no picture: the bound.
                    for (int before = -1; before != e.host.pictures;) {
                        before = e.host.pictures;
                        ringview::commandPass(e.display, e.state);
                    }
                    const std::int64_t entered = step <= 1 ? 999900 : 4;
                    ASSERT_FALSE(zooms.empty());
                    EXPECT_EQ(zooms.front(), autoZoomStep(entered, step)) << "step " << step;
                    for (std::size_t i = 1; i < zooms.size(); ++i) {
                        // Each picture but the last must lie below the bound, so the run ends at
                        // the first zoom that reaches it. From 999900, step 0 gives 100 pictures
                        // and step 1 gives 50.
                        ASSERT_LT(zooms[i - 1], 1000000) << "step " << step << " picture " << i;
                        ASSERT_EQ(zooms[i], autoZoomStep(zooms[i - 1], step)) << "step " << step << " picture " << i;
                    }
                    EXPECT_GE(zooms.back(), 1000000) << "step " << step;
                    EXPECT_EQ(e.state.autoZoom, 1);
                    e.press('s');
                }
            }
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    report("ringview auto-zoom", {e.host.pictures, took.count(), memoryAfterWarmUp, residentBytes()});
}

// Alternates drawing and an empty key, the way drift advances when nobody types, and compares each
// new zoom with driftStep().
TEST(Soak, DriftInBothModesWithEveryFormula) {
    SoakHost host;
    ringcore::DisplayServices display{host};
    ringdrift::DriftState state;
    ringdrift::initialiseDriftState(state);
    ASSERT_TRUE(display.setMode(DisplayMode::Mode320x200x256));
    const auto press = [&](char key) {
        state.pendingKey = KeyCode::character(static_cast<unsigned char>(key));
        ringdrift::handleKey(display, state);
        state.pendingKey = {};
    };
    press('v');
    ringcore::renderDriftPicture(display, state.settings, state.limits, state.labelRows);

    long memoryAfterWarmUp = 0;
    const auto started = std::chrono::steady_clock::now();
    // Rounded up over the 2 x 2 x 2 x 2 = 16 combinations below: 9999 / 16 + 1 = 625 pictures
    // each, 10000 in all besides the first one.
    const int segment = (soakPictures - 1) / 16 + 1;
    for (const char mode : {'m', 'v'}) {
        for (const char formula : {'+', 'd'}) {
            for (const char power : {'l', 'h'}) {
                // From the smallest preset, and from one far beyond the exact limits.
                for (const char preset : {'0', '9'}) {
                    press(mode);
                    press(formula);
                    press(power);
                    press(preset);
                    const ringcore::PatternSettings& s = state.settings;
                    // Read after the four keys, since the limit depends on the settings they
                    // choose.
                    const std::int16_t limit = state.limits.forSettings(s);
                    for (int i = 0; i < segment; ++i) {
                        // Kept from before the drawing, which may itself put the zoom back to 10.
                        const std::int32_t zoom = s.zoom;
                        ASSERT_GE(zoom, 4);
                        state.pendingKey =
                            ringcore::renderDriftPicture(display, state.settings, state.limits, state.labelRows);
                        ASSERT_TRUE(state.pendingKey.isEmpty());
                        // An overflow of the real computation starts the drift again at 10.
                        ASSERT_TRUE(s.zoom == zoom || (zoom > limit && s.zoom == 10)) << zoom << " became " << s.zoom;
                        // The next step starts from the zoom left after drawing, so a restart at
                        // 10 is followed by the step from 10.
                        const std::int32_t drawn = s.zoom;
                        // The pending key is empty here, and handling an empty key is what makes
                        // the drift step.
                        ringdrift::handleKey(display, state);
                        ASSERT_EQ(s.zoom, driftStep(drawn, s.halfSize, s.isCubed == 1))
                            << "after " << drawn << ", mode " << mode << formula << power;
                        if (host.pictures == warmUpPictures) {
                            memoryAfterWarmUp = residentBytes();
                        }
                    }
                }
            }
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    report("ringdrift drift", {host.pictures, took.count(), memoryAfterWarmUp, residentBytes()});
}

}  // namespace
