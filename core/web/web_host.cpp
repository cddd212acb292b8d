// SPDX-License-Identifier: GPL-2.0-or-later
#include "web_host.h"

#include <utility>

#include "web_page.h"

namespace ringcore {

namespace {

constexpr double frameMilliseconds = 16.0;
// A column pair takes about a microsecond, reading the time a tenth of that:
// the time is read every so many polls while drawing.
constexpr int pollsPerTimeCheck = 32;
constexpr int hundredthMilliseconds = 10;

// 6-bit DAC components widened as in the PNG shots, opaque.
std::uint32_t rgbaOf(PackedColour colour) {
    const auto widen = [](std::uint32_t v) { return (v << 2U) | (v >> 4U); };
    const std::uint32_t red = widen(colour & 63U);
    const std::uint32_t green = widen((colour >> 8U) & 63U);
    const std::uint32_t blue = widen((colour >> 16U) & 63U);
    return red | (green << 8U) | (blue << 16U) | 0xFF000000U;
}

KeyCode keyOf(int typed) {
    return typed >= 256 ? KeyCode::extended(static_cast<std::uint8_t>(typed - 256))
                        : KeyCode::character(static_cast<unsigned char>(typed));
}

}  // namespace

WebHost::WebHost(AdapterClass adapter, std::vector<ScriptStep> script, std::int32_t clockHundredths)
    : adapter_(adapter), player_(std::move(script)), clock_(clockHundredths), lastYield_(page::now()) {}

bool WebHost::canShow(DisplayMode mode) {
    return adapterCanShow(adapter_, mode);
}

void WebHost::modeChanged(const Screen& screen) {
    screen_ = &screen;
    page::resizeCanvas(screen.geometry.width, screen.geometry.height);
    paletteChanged(screen);
}

void WebHost::paletteChanged(const Screen& screen) {
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        colours_[i] = rgbaOf(screen.registers[i]);
    }
    dirty_ = true;
}

void WebHost::record(GifRecorder* recorder) {
    recorder_ = recorder;
    // A finished screen is the first frame; one being drawn comes once finished.
    if (recorder_ != nullptr && screen_ != nullptr && lastActivity_ != Activity::Drawing) {
        recorder_->offer(*screen_, recordingHundredths());
    }
}

std::int64_t WebHost::recordingHundredths() const {
    if (playing_) {
        return playedHundredths_;
    }
    return playedHundredths_ + static_cast<std::int64_t>((page::now() - liveStart_) / hundredthMilliseconds);
}

bool WebHost::pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) {
    dirty_ = dirty_ || screenChanged;
    lastActivity_ = activity;
    if (recorder_ != nullptr && screenChanged && activity != Activity::Drawing) {
        recorder_->offer(screen, recordingHundredths());
    }
    if (playing_) {
        if (player_.pump(activity, keys, [](const std::string&) {})) {
            yieldIfFrameDue(screen);
            return true;
        }
        goLive();
        present(screen);
        page::scriptPlayed();
    }
    takeTypedKeys(keys);
    if (!keys.isEmpty()) {
        return true;
    }
    if (activity == Activity::Drawing) {
        yieldIfFrameDue(screen);
        return true;
    }
    // Waiting: the closing wait reads the clock again after each poll, so it
    // sleeps a hundredth at a time; an idle program sleeps until a key.
    present(screen);
    page::waitForKey(activity == Activity::ClosingWait ? hundredthMilliseconds : -1);
    lastYield_ = page::now();
    takeTypedKeys(keys);
    return true;
}

std::int32_t WebHost::clockHundredths(Activity activity) {
    if (playing_) {
        if (activity == Activity::ClosingWait) {
            clock_ = (clock_ + 1) % hundredthsPerDay;
            // The wait's first reading is its start: a wait lasts 100 hundredths on the recording.
            if (lastActivity_ == Activity::ClosingWait) {
                ++playedHundredths_;
            }
        }
        return clock_;
    }
    const auto elapsed = static_cast<std::int64_t>((page::now() - liveStart_) / hundredthMilliseconds);
    return static_cast<std::int32_t>((liveClock_ + elapsed) % hundredthsPerDay);
}

void WebHost::writeTextMode(std::string_view text) {
    text_ += text;
    page::showMessage(text_);
}

void WebHost::restoreTextMode() {}

void WebHost::programEnding(int exitStatus) {
    if (screen_ != nullptr) {
        dirty_ = true;
        present(*screen_);
    }
    page::programEnded(exitStatus);
    page::suspendForever();
}

void WebHost::goLive() {
    playing_ = false;
    liveStart_ = page::now();
    liveClock_ = clock_;
}

void WebHost::takeTypedKeys(KeyQueue& keys) {
    for (int typed = page::nextTypedKey(); typed >= 0; typed = page::nextTypedKey()) {
        keys.push(keyOf(typed));
    }
}

void WebHost::present(const Screen& screen) {
    if (!dirty_ || screen.pixels.empty()) {
        return;
    }
    frame_.resize(screen.pixels.size());
    for (std::size_t i = 0; i < frame_.size(); ++i) {
        frame_[i] = colours_[screen.pixels[i]];
    }
    page::showFrame(frame_.data(), screen.geometry.width, screen.geometry.height);
    dirty_ = false;
}

void WebHost::yieldIfFrameDue(const Screen& screen) {
    if (++polls_ < pollsPerTimeCheck) {
        return;
    }
    polls_ = 0;
    if (page::now() - lastYield_ < frameMilliseconds) {
        return;
    }
    present(screen);
    page::yieldToBrowser();
    lastYield_ = page::now();
}

}  // namespace ringcore
