// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated adapter: modes, pixels, palette registers, viewport, keyboard
// queue, clock and random source. Text output is in display_text.cpp.
#include "display.h"

#include <algorithm>
#include <cstring>

namespace ringcore {

// Holds the emulated screen, key queue and random state, and turns the program's calls into
// changes of them, asking the Host for whatever depends on the platform. Until setMode has
// succeeded, the viewport and palette calls do nothing. Screen changes made here set changed_,
// which pollKey passes to the host's pump and then clears, so new pixels reach the host through
// polling. A closed display leaves pollKey through endProgram, which throws instead of returning.
bool KeyQueue::push(KeyCode key) {
    if (count_ == capacity) {
        return false;
    }
    // The queue is a ring: with head_ 62 and count_ 3, the new key goes to slot 65 % 64 = 1.
    keys_[(head_ + count_) % capacity] = key;
    ++count_;
    return true;
}

KeyCode KeyQueue::pop() {
    if (count_ == 0) {
        return {};
    }
    const KeyCode key = keys_[head_];
    head_ = (head_ + 1) % capacity;
    --count_;
    return key;
}

DisplayServices::DisplayServices(Host& host) : host_(host) {}

bool DisplayServices::setMode(DisplayMode mode) {
    // Setting the mode already in force keeps the pixels, palette, viewport and cursor as they
    // are.
    if (mode_ == mode) {
        return true;
    }
    // Asked before any member changes, so a refused mode leaves the current one intact.
    if (!host_.canShow(mode)) {
        return false;
    }
    mode_ = mode;
    screen_.mode = mode;
    screen_.geometry = geometryOf(mode);
    const ModeGeometry& g = screen_.geometry;
    screen_.pixels.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
    screen_.registers = defaultPalette(mode);
    highestColour_ = static_cast<std::uint8_t>(g.registers - 1);
    cursorRow_ = 1;
    cursorColumn_ = 1;
    textColour_ = 15;
    // Must follow the assign above, which may move the pixels that viewOrigin_ points into.
    resetViewport();
    host_.modeChanged(screen_);
    markChanged();
    return true;
}

void DisplayServices::resetViewport() {
    const ModeGeometry& g = screen_.geometry;
    setViewport(0, 0, static_cast<std::int16_t>(g.width - 1), static_cast<std::int16_t>(g.height - 1));
}

void DisplayServices::setViewport(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Without a mode there are no pixels. The view size stays 0 x 0, so plot drops every point and
    // never uses the null origin.
    if (!mode_) {
        return;
    }
    const ModeGeometry& g = screen_.geometry;
    const auto clampTo = [](std::int16_t v, std::int16_t limit) {
        return std::clamp<std::int16_t>(v, 0, static_cast<std::int16_t>(limit - 1));
    };
    // Corners may come in any order and lie outside the screen: (300, 0) and (-5, 400) in 320x200
    // give columns 0..300 and rows 0..199. At least one pixel always remains.
    const std::int16_t left = clampTo(std::min(x1, x2), g.width);
    const std::int16_t right = clampTo(std::max(x1, x2), g.width);
    const std::int16_t top = clampTo(std::min(y1, y2), g.height);
    const std::int16_t bottom = clampTo(std::max(y1, y2), g.height);
    viewWidth_ = static_cast<std::uint16_t>(right - left + 1);
    viewHeight_ = static_cast<std::uint16_t>(bottom - top + 1);
    rowStride_ = g.width;
    viewOrigin_ = screen_.pixels.data() + static_cast<std::ptrdiff_t>(top) * rowStride_ + left;
}

void DisplayServices::clearViewport() {
    for (std::uint16_t row = 0; row < viewHeight_; ++row) {
        std::uint8_t* line = viewOrigin_ + static_cast<std::ptrdiff_t>(row) * rowStride_;
        std::fill(line, line + viewWidth_, std::uint8_t{0});
    }
    markChanged();
}

void DisplayServices::loadPalette(const PaletteTable& table) {
    if (!mode_) {
        return;
    }
    // In the 16-colour mode only the first 16 entries are checked and copied; the rest of the
    // table is ignored.
    const auto used = static_cast<std::size_t>(screen_.geometry.registers);
    constexpr PackedColour validBits = packColour(63, 63, 63);
    // A table with an invalid entry is refused whole, before any register changes.
    if (std::any_of(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(used),
                    [](PackedColour c) { return (c & ~validBits) != 0; })) {
        return;
    }
    std::copy(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(used), screen_.registers.begin());
    host_.paletteChanged(screen_);
    markChanged();
}

void DisplayServices::restoreDefaultPalette() {
    if (!mode_) {
        return;
    }
    screen_.registers = defaultPalette(*mode_);
    host_.paletteChanged(screen_);
    markChanged();
}

void DisplayServices::setActivity(Activity activity) {
    if (activity_ == Activity::Drawing && activity != Activity::Drawing) {
        markChanged();  // the last column pairs since the last poll
    }
    // Reported before activity_ is overwritten, since the observer gets both the old and the new
    // activity.
    if (observer_ != nullptr && activity != activity_ && !ended_) {
        observer_->activityChanged(activity_, activity);
    }
    activity_ = activity;
}

void DisplayServices::setCaption(std::string_view caption) {
    if (observer_ != nullptr) {
        observer_->captionChanged(caption);
    }
}

void DisplayServices::setRunningByItself(bool running) {
    // Only a change is passed on. Once the program has ended the observer hears nothing more, but
    // the host still does.
    if (running != runningByItself_) {
        host_.runningByItself(running);
    }
    if (observer_ != nullptr && running != runningByItself_ && !ended_) {
        observer_->runningByItself(running);
    }
    runningByItself_ = running;
}

KeyCode DisplayServices::pollKey() {
    // While a picture is drawn, every poll follows a column pair of new pixels.
    if (activity_ == Activity::Drawing) {
        markChanged();
    }
    // The pump runs first, so the host sees the latest screen even on the poll that ends the
    // program.
    const bool open = host_.pump(screen_, changed_, activity_, keys_) && !endRequested();
    changed_ = false;
    if (!open) {
        // Set before endProgram, which hands it to the observer as the reason for the end.
        displayClosed_ = true;
        endProgram(0);
    }
    // One pump may queue several keys; each poll takes one and the others wait.
    const KeyCode key = keys_.pop();
    if (observer_ != nullptr && !key.isEmpty()) {
        observer_->keyTaken(key);
    }
    return key;
}

float DisplayServices::clockSeconds() {
    const std::int32_t hundredths = host_.clockHundredths(activity_);
    if (observer_ != nullptr) {
        observer_->clockRead(hundredths);
    }
    // Below 2^24, so the conversion is exact; the division rounds to single.
    return static_cast<float>(hundredths) / static_cast<float>(hundredthsPerSecond);
}

namespace {
// Advances the state by a fixed odd step and returns a scrambled copy, so even a state of 0 gives
// a usable sequence.
std::uint64_t splitMix(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}
}  // namespace

void DisplayServices::seedRandom(float seed) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);  // std::bit_cast, which emscripten's library lacks
    // The same seed restarts the same sequence. The multiplier is odd, so different bit patterns
    // give different states.
    randomState_ = bits * 0x2545F4914F6CDD1DULL;
}

float DisplayServices::randomUnit() {
    // The top 24 bits, scaled exactly into [0, 1) in steps of 1/16777216.
    const auto bits = static_cast<std::uint32_t>(splitMix(randomState_) >> 40U);
    // The largest value is 16777215/16777216, so the result never rounds up to 1.
    return static_cast<float>(bits) * 0x1p-24F;
}

void DisplayServices::endProgram(int exitStatus) {
    if (observer_ != nullptr && !ended_) {
        observer_->programEnded(displayClosed_);
    }
    ended_ = true;  // the unwinding that follows is no longer the program's doing
    // If no graphics mode was ever set, the start-up text mode is still in force and needs no
    // restoring.
    if (mode_) {
        host_.restoreTextMode();
    }
    host_.programEnding(exitStatus);
    throw ProgramEnd{exitStatus};
}

}  // namespace ringcore
