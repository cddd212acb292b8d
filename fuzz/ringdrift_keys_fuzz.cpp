// Arbitrary keystrokes into ringdrift's loop, with its rules checked at
// every poll.
#include <cstdint>

#include "check.h"
#include "drift.h"
#include "key_stream_host.h"
#include "renderer.h"

namespace {

using ringcore::Activity;
using ringcore::DisplayMode;
using ringdrift::DriftState;

constexpr int mostPictures = 12;

void checkPoll(const ringcore::DisplayServices& display, const DriftState& state, Activity activity) {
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
    }
}

void drift(ringcore::DisplayServices& display, DriftState& state, const ringfuzz::KeyStreamHost& host) {
    // As the program runs: a picture, then the key that stopped it, or the drift.
    display.seedRandom(display.clockSeconds());
    ringdrift::initialiseDriftState(state);
    ringfuzz::require(display.setMode(DisplayMode::Mode320x200x256), "both adapters show 320x200");
    for (;;) {
        const int given = host.keysGiven();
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
    host.onPoll = [&](Activity activity, bool, bool) { checkPoll(display, state, activity); };
    try {
        drift(display, state, host);
    } catch (const ringcore::ProgramEnd& end) {
        ringfuzz::require(end.exitStatus == 0, "the program ends with status 0");
    }
    return 0;
}
