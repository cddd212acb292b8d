// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary keystrokes into ringview's command loop, with its rules checked
// at every poll, each column pair checked as it is drawn, and the pixels
// beside the picture watched while it is drawn.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "check.h"
#include "explorer.h"
#include "key_stream_host.h"
#include "picture_checks.h"

namespace {

using ringcore::Activity;
using ringcore::DisplayMode;
using ringcore::KeyCode;
using ringview::ExplorerState;

// Drives ringview's command loop with keys made from the fuzz input and checks the shared state
// each time the host is polled. ExplorerWatch holds references to the same display and state that
// explore changes, so its checks see values in the middle of a command, not only between passes.
// The callback has to be set before explore starts, because the start-up picture is checked too.
// explore loops without an exit of its own; the run ends when a ProgramEnd exception reaches the
// entry point, which accepts only status 0.
constexpr int mostPictures = 12;

class ExplorerWatch {
public:
    ExplorerWatch(const ringcore::DisplayServices& display, const ExplorerState& state)
        : display_(display), state_(state) {}

    // Checks the rules that hold at any poll first, then follows the picture through its polls:
    // the first one saves the pixels beside it, each drawing poll advances the column pair, and
    // the closing wait compares the saved pixels.
    void poll(Activity activity, bool pictureStarts, bool last) {
        const ringcore::PatternSettings& s = state_.settings;
        ringfuzz::require(ringfuzz::cursorInGrid(display_), "the text cursor stays in the grid");
        ringfuzz::require(state_.autoZoom == 0 || state_.autoZoom == 1, "autoZoom is 0 or 1");
        ringfuzz::require(s.isSum == 0 || s.isSum == 1, "isSum is 0 or 1");
        ringfuzz::require(s.isCubed == 0 || s.isCubed == 1, "isCubed is 0 or 1");
        ringfuzz::require(state_.stepIndex >= 0 && state_.stepIndex <= 5, "stepIndex lies in 0..5");
        const bool mcga = display_.mode() == DisplayMode::Mode320x200x256;
        // For 320x200 this demands halfSize 100 and panel column 27. A mode switch must therefore
        // update the whole group of fields before anything polls, or this fails on a half-changed
        // state.
        const ringcore::ModeGeometry& g = display_.screen().geometry;
        ringfuzz::require(s.isMcga == (mcga ? 1 : 0) && s.colourCount == g.registers && 2 * s.halfSize == g.height &&
                              s.halfHeight == s.halfSize && state_.panelColumn == (mcga ? 27 : 62),
                          "the picture and the panel fit the mode in force");
        if (activity == Activity::Drawing) {
            ringfuzz::require(s.zoom >= 2, "a picture is drawn with a zoom of at least 2");
            // Counts from 0 at the picture's first poll. With halfSize 100 the last valid pair is
            // 99, so one more drawing poll gives 100 and fails for a picture that drawnWhole
            // accepts.
            columnPair_ = pictureStarts ? 0 : columnPair_ + 1;
            ringfuzz::require(
                !ringfuzz::drawnWhole(s) ||
                    (columnPair_ < s.halfSize && ringfuzz::columnPairMirrored(display_.screen(), s, columnPair_)),
                "each poll follows the next column pair, mirrored in place");
        }
        // Kept after the first column pair, compared once the columns end.
        if (pictureStarts) {
            keepBesidePicture();
            drawing_ = true;
        }
        // The last poll may come in the middle of a picture, so it compares as well; otherwise
        // that picture's stray pixels would go unnoticed.
        if (drawing_ && (activity == Activity::ClosingWait || last)) {
            ringfuzz::require(besidePictureKept(), "a picture plots only inside its square");
            drawing_ = false;
        }
        // A picture left early can reach the idle loop without a comparison. Its saved pixels are
        // dropped, since commands may now write to the panel.
        if (activity == Activity::Idle) {
            drawing_ = false;
        }
    }

private:
    // The columns right of the picture's square, panel included.
    [[nodiscard]] std::size_t side() const { return 2 * static_cast<std::size_t>(state_.settings.halfSize); }
    [[nodiscard]] std::size_t width() const { return static_cast<std::size_t>(display_.screen().geometry.width); }

    void keepBesidePicture() {
        const std::vector<std::uint8_t>& pixels = display_.screen().pixels;
        beside_.clear();
        // Starts at the first column right of the square and moves down one row at a time. At
        // 320x200 the offsets are 200, 520, 840 and so on, with 120 pixels kept from each row.
        for (std::size_t at = side(); at < pixels.size(); at += width()) {
            beside_.insert(beside_.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at),
                           pixels.begin() + static_cast<std::ptrdiff_t>(at + width() - side()));
        }
    }

    // Walks the rows in the order they were saved. Mode and halfSize must be unchanged since then,
    // because the row layout is worked out again here.
    [[nodiscard]] bool besidePictureKept() const {
        const std::vector<std::uint8_t>& pixels = display_.screen().pixels;
        const std::size_t part = width() - side();
        auto kept = beside_.begin();
        for (std::size_t at = side(); at < pixels.size(); at += width(), kept += static_cast<std::ptrdiff_t>(part)) {
            if (!std::equal(kept, kept + static_cast<std::ptrdiff_t>(part),
                            pixels.begin() + static_cast<std::ptrdiff_t>(at))) {
                return false;
            }
        }
        return true;
    }

    const ringcore::DisplayServices& display_;
    const ExplorerState& state_;
    std::vector<std::uint8_t> beside_;
    // True while beside_ holds pixels still to be compared.
    bool drawing_ = false;
    std::int32_t columnPair_ = 0;
};

bool opensTheEntry(KeyCode key) {
    return key == KeyCode::character(ringcore::ascii::enter) || key == KeyCode::character('e');
}

void explore(ringcore::DisplayServices& display, ExplorerState& state, const ringfuzz::KeyStreamHost& host) {
    // As the program starts; then one command pass after another.
    display.seedRandom(display.clockSeconds());
    ringview::initialiseExplorerState(state);
    ringfuzz::require(display.setMode(DisplayMode::Mode320x200x256), "both adapters show 320x200");
    ringview::setPictureViewport(display, state);
    ringview::renderPicture(display, state);
    for (;;) {
        // Both values are taken before the pass, as commandPass may replace the pending key and
        // draw further keys from the host.
        const KeyCode before = state.pendingKey;
        const int given = host.keysGiven();
        ringview::commandPass(display, state);
        if (state.pendingKey.isEmpty()) {
            continue;
        }
        // The key left for the next pass is a new one, or the entry whose value was refused.
        const bool fresh = host.keysGiven() > given && state.pendingKey == host.lastKey();
        // The one allowed repeat: a zoom below 2 was entered, so zoomEntry returned with its own
        // key still pending.
        const bool entryAgain = opensTheEntry(before) && state.pendingKey == before && state.settings.zoom < 2;
        ringfuzz::require(fresh || entryAgain, "no key is acted on twice");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ringfuzz::KeyStreamHost host({data, size}, mostPictures);
    ringcore::DisplayServices display(host);
    ExplorerState state;
    ExplorerWatch watch(display, state);
    host.onPoll = [&watch](Activity activity, bool pictureStarts, bool last) {
        watch.poll(activity, pictureStarts, last);
    };
    try {
        explore(display, state, host);
    } catch (const ringcore::ProgramEnd& end) {
        ringfuzz::require(end.exitStatus == 0, "the program ends with status 0");
    }
    return 0;
}
