// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary keystrokes into ringdrift's loop, with its rules checked at
// every poll and each column pair checked as it is drawn.
#include <cstdint>

#include "check.h"
#include "drift.h"
#include "key_stream_host.h"
#include "picture_checks.h"
#include "renderer.h"

namespace {

using ringcore::Activity;
using ringcore::DisplayMode;
using ringdrift::DriftState;

constexpr int mostPictures = 12;

// Which column pair the picture has reached, and whether it is drawn whole.
// An overflow may set the zoom to 10 before the first poll, so the zoom the
// picture started with decides the latter.
struct Progress {
    std::int32_t columnPair = 0;
    bool whole = false;
};

void checkPoll(const ringcore::DisplayServices& display, const DriftState& state, Activity activity, bool pictureStarts,
               Progress& progress) {
    const ringcore::PatternSettings& s = state.settings;
    ringfuzz::require(ringfuzz::cursorInGrid(display), "the text cursor stays in the grid");
    ringfuzz::require(s.isSum == 0 || s.isSum == 1, "isSum is 0 or 1");
    ringfuzz::require(s.isCubed == 0 || s.isCubed == 1, "isCubed is 0 or 1");
    const bool mcga = display.mode() == DisplayMode::Mode320x200x256;
    const ringcore::ModeGeometry& g = display.screen().geometry;
    ringfuzz::require(s.isMcga == (mcga ? 1 : 0) && s.colourCount == g.registers && 2 * s.halfSize == g.width &&
                          2 * s.halfHeight == g.height && state.labelRows == (mcga ? 22 : 28),
                      "the picture covers exactly the screen of the mode in force");
    if (activity == Activity::Drawing) {
        ringfuzz::require(s.zoom >= 4, "a picture is drawn with a zoom of at least 4");
        progress.columnPair = pictureStarts ? 0 : progress.columnPair + 1;
        ringfuzz::require(!progress.whole || (progress.columnPair < s.halfSize &&
                                              ringfuzz::columnPairMirrored(display.screen(), s, progress.columnPair)),
                          "each poll follows the next column pair, mirrored in place");
    }
}

void drift(ringcore::DisplayServices& display, DriftState& state, const ringfuzz::KeyStreamHost& host,
           Progress& progress) {
    // As the program runs: a picture, then the key that stopped it, or the drift.
    display.seedRandom(display.clockSeconds());
    ringdrift::initialiseDriftState(state);
    ringfuzz::require(display.setMode(DisplayMode::Mode320x200x256), "both adapters show 320x200");
    for (;;) {
        const int given = host.keysGiven();
        progress.whole = ringfuzz::drawnWhole(state.settings);
        state.pendingKey = ringcore::renderDriftPicture(display, state.settings, state.limits, state.labelRows);
        ringfuzz::require(host.keysGiven() == given + (state.pendingKey.isEmpty() ? 0 : 1) &&
                              (state.pendingKey.isEmpty() || state.pendingKey == host.lastKey()),
                          "a picture takes the first key given while it runs, and only that one");
        ringdrift::handleKey(display, state);
        state.pendingKey = {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ringfuzz::KeyStreamHost host({data, size}, mostPictures);
    ringcore::DisplayServices display(host);
    DriftState state;
    Progress progress;
    host.onPoll = [&](Activity activity, bool pictureStarts, bool) {
        checkPoll(display, state, activity, pictureStarts, progress);
    };
    try {
        drift(display, state, host, progress);
    } catch (const ringcore::ProgramEnd& end) {
        ringfuzz::require(end.exitStatus == 0, "the program ends with status 0");
    }
    return 0;
}
