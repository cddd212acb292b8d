// SPDX-License-Identifier: GPL-2.0-or-later
#include "web_host.h"

#include <algorithm>
#include <utility>

#include "page_keys.h"

namespace ringcore {

namespace {

// About one frame of a 60 Hz display.
constexpr double frameMilliseconds = 16.0;
// A column pair takes about a microsecond, reading the time a tenth of that:
// the time is read every so many polls while drawing.
constexpr int pollsPerTimeCheck = 32;
constexpr int hundredthMilliseconds = 10;
constexpr std::uint32_t opaqueBlack = 0xFF000000U;

// A reading of the page's clock as the scripted input takes it.
ScriptedInput::Time timeOf(double milliseconds) {
    return ScriptedInput::Time(static_cast<std::int64_t>(milliseconds * 1000.0));
}

ScriptedInput::Time pageTime() {
    return timeOf(page::now());
}

// The canvas's bytes red, green, blue, alpha: opaque.
std::uint32_t rgbaOf(PackedColour colour) {
    const Rgb8 c = eightBitColour(colour);
    // WebAssembly memory is little-endian, so red in the lowest byte comes first in memory, as
    // canvas data needs it.
    return c.red | (std::uint32_t{c.green} << 8U) | (std::uint32_t{c.blue} << 16U) | opaqueBlack;
}

}  // namespace

WebHost::WebHost(AdapterClass adapter, std::vector<ScriptStep> script, std::int32_t clockHundredths,
                 PageSession& session)
    : adapter_(adapter),
      input_(std::move(script), clockHundredths, ScriptedInput::ScriptClock::Virtual,
             ScriptedInput::AfterScript::TypedKeys),
      session_(session),
      lastYield_(page::now()),
      timeRead_(lastYield_) {}

bool WebHost::canShow(DisplayMode mode) {
    return adapterCanShow(adapter_, mode);
}

void WebHost::modeChanged(const Screen& screen) {
    // The pointer is kept for screen(), record() and programEnding(), so the Screen must outlive
    // its use there.
    screen_ = &screen;
    session_.modeChanged(screen.geometry);
    page::resizeCanvas(screen.geometry.width, screen.geometry.height);
    room_ = {};  // lays the picture out anew
    paletteChanged(screen);
}

void WebHost::paletteChanged(const Screen& screen) {
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        colours_[i] = rgbaOf(screen.registers[i]);
    }
    dirty_ = frameDirty_ = true;
}

void WebHost::record(GifRecorder* recorder) {
    recorder_ = recorder;
    // A finished screen is the first frame; one being drawn comes once finished.
    if (recorder_ != nullptr && screen_ != nullptr && lastActivity_ != Activity::Drawing) {
        recorder_->offer(*screen_, recordingHundredths());
    }
}

std::int64_t WebHost::recordingHundredths() const {
    return input_.playedHundredths() + input_.liveHundredths(pageTime());
}

bool WebHost::pump(const Screen& screen, bool screenChanged, Activity activity, KeyQueue& keys) {
    dirty_ = dirty_ || screenChanged;
    frameDirty_ = frameDirty_ || screenChanged;
    const bool stillDrawing = activity == Activity::Drawing && lastActivity_ == Activity::Drawing;
    lastActivity_ = activity;
    if (recorder_ != nullptr && screenChanged && activity != Activity::Drawing) {
        recorder_->offer(screen, recordingHundredths());
    }
    if (input_.playing()) {
        // The script steps on only when the drawing stops: until then a poll
        // has only the page's keys to look at.
        if (stillDrawing && !pageKeyWaiting()) {
            yieldIfFrameDue(screen);
            return true;
        }
        // A key from the user ends the playback, however long it would run.
        if (input_.pump(activity, keys, pageKeyWaiting(), timeOf(timeRead_), [](const std::string&) {})) {
            yieldIfFrameDue(screen);
            return true;
        }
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
    pageMayHaveKeys_ = true;
    lastYield_ = timeRead_ = page::now();
    takeTypedKeys(keys);
    return true;
}

std::int32_t WebHost::clockHundredths(Activity activity) {
    return input_.clockHundredths(activity, input_.playing() ? timeOf(timeRead_) : pageTime());
}

void WebHost::writeTextMode(std::string_view text) {
    text_ += text;
    // The page gets the whole text so far each time, not just the new part.
    page::showMessage(text_);
}

void WebHost::restoreTextMode() {}

void WebHost::programEnding(int exitStatus) {
    if (screen_ != nullptr) {
        dirty_ = frameDirty_ = true;
        present(*screen_);
    }
    page::programEnded(exitStatus);
    for (;;) {
        page::waitForKey(-1);
        while (page::nextTypedKey() >= 0) {
        }
        if (screen_ != nullptr) {
            present(*screen_);
        }
    }
}

bool WebHost::pageKeyWaiting() {
    pageMayHaveKeys_ = pageMayHaveKeys_ && page::keyWaiting();
    return pageMayHaveKeys_;
}

void WebHost::takeTypedKeys(KeyQueue& keys) {
    if (!pageMayHaveKeys_) {
        return;
    }
    for (int typed = page::nextTypedKey(); typed >= 0; typed = page::nextTypedKey()) {
        keys.push(keyOfPageNumber(typed));
    }
    pageMayHaveKeys_ = false;
}

void WebHost::present(const Screen& screen, bool exactToo) {
    const page::PictureRoom room = page::pictureRoom();
    if (room != room_ && room.width > 0 && room.height > 0) {
        room_ = room;
        const int width = screen.geometry.width;
        const int height = screen.geometry.height;
        const Scaling scaling = room.wholePixels ? Scaling::Integer : Scaling::Sharp;
        scaled_.layOut(width, height, room.width, room.height, scaling);
        pictureWidth_ = scaled_.picture().width;
        pictureHeight_ = scaled_.picture().height;
        scaled_.layOut(width, height, pictureWidth_, pictureHeight_, scaling, screen.geometry.registers);
        picture_.assign(static_cast<std::size_t>(pictureWidth_) * static_cast<std::size_t>(pictureHeight_),
                        opaqueBlack);
        dirty_ = true;
    }
    session_.tellPage();
    if (screen.pixels.empty()) {
        return;
    }
    if (exactToo && frameDirty_) {
        frame_.resize(screen.pixels.size());
        std::transform(screen.pixels.begin(), screen.pixels.end(), frame_.begin(),
                       [this](std::uint8_t index) { return colours_[index]; });
        page::showFrame(frame_.data(), screen.geometry.width, screen.geometry.height);
        frameDirty_ = false;
    }
    if (dirty_ && !picture_.empty()) {
        scaled_.convert(screen.pixels.data(), colours_, picture_.data(), pictureWidth_);
        page::showPicture(picture_.data(), pictureWidth_, pictureHeight_);
    }
    dirty_ = false;
}

void WebHost::yieldIfFrameDue(const Screen& screen) {
    if (++polls_ < pollsPerTimeCheck) {
        return;
    }
    polls_ = 0;
    timeRead_ = page::now();
    if (timeRead_ - lastYield_ < frameMilliseconds) {
        return;
    }
    present(screen, false);
    page::yieldToBrowser();
    pageMayHaveKeys_ = true;
    lastYield_ = timeRead_ = page::now();
}

}  // namespace ringcore
