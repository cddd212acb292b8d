// SPDX-License-Identifier: GPL-2.0-or-later
#include "key_stream_host.h"

#include "check.h"

namespace ringfuzz {

using ringcore::Activity;
using ringcore::KeyCode;

// Plays a byte sequence into a polling program loop as keystrokes. The constructor spends the
// first byte on the setup, so the tokens begin at the second. Each call of pump first settles
// whether a new picture begins, then lets takeTurn read tokens until one gives a key, a hold
// applies or the bytes run out. The hold set by one token stays in hold_ across polls until
// heldBack clears it. Returning false from pump is how the run ends.
KeyStreamHost::KeyStreamHost(std::span<const std::uint8_t> bytes, int mostPictures)
    : bytes_(bytes), mostPictures_(mostPictures) {
    const std::uint8_t setup = nextByte();
    adapter_ = (setup & 1U) != 0 ? ringcore::AdapterClass::Mcga : ringcore::AdapterClass::Vga;
    if ((setup & 2U) != 0) {
        clock_ = ringcore::hundredthsPerDay - 100;
    }
}

std::uint8_t KeyStreamHost::nextByte() {
    // Past the end this gives 0 and leaves next_ alone, so a token cut off before its operand
    // reads 0 there: a final 0x04 holds for no polls.
    return next_ < bytes_.size() ? bytes_[next_++] : std::uint8_t{0};
}

bool KeyStreamHost::canShow(ringcore::DisplayMode mode) {
    return ringcore::adapterCanShow(adapter_, mode);
}

void KeyStreamHost::modeChanged(const ringcore::Screen& /*screen*/) {}

void KeyStreamHost::paletteChanged(const ringcore::Screen& /*screen*/) {}

bool KeyStreamHost::heldBack(Activity activity) {
    switch (hold_) {
    case Hold::None:
        return false;
    case Hold::WhileDrawing:
        if (activity == Activity::Drawing) {
            return true;
        }
        break;
    case Hold::UntilIdle:
        if (activity != Activity::Idle) {
            return true;
        }
        break;
    case Hold::Polls:
        // The poll that reads the token already counts, since takeTurn asks again after setting
        // the hold. For 04 02 that poll and the next are held, and the third finds 0 and goes on
        // to the next token.
        if (heldPolls_-- > 0) {
            return true;
        }
        break;
    case Hold::WhileClosingWait:
        if (activity == Activity::ClosingWait) {
            return true;
        }
        break;
    }
    // Reached once the hold's condition has passed. Clearing it makes each hold work once: a later
    // drawing is not held by an old 0x02.
    hold_ = Hold::None;
    return false;
}

bool KeyStreamHost::pump(const ringcore::Screen& /*screen*/, bool /*screenChanged*/, Activity activity,
                         ringcore::KeyQueue& keys) {
    require(keys.isEmpty(), "every key given is taken at the poll that gives it");
    // A key given while drawing ends the picture, so the next drawing poll
    // belongs to a new one.
    const bool pictureStarts =
        activity == Activity::Drawing && (lastActivity_ != Activity::Drawing || keyGivenLastPoll_);
    lastActivity_ = activity;
    // The count moves only on a picture's first poll. With a limit of 12 the thirteenth picture
    // ends the run here, before a token is read or onPoll is called.
    if (pictureStarts && ++pictures_ > mostPictures_) {
        return false;
    }
    const Turn turn = takeTurn(activity, keys);
    keyGivenLastPoll_ = turn == Turn::KeyGiven;
    if (onPoll) {
        onPoll(activity, pictureStarts, turn != Turn::HeldBack);
    }
    return turn != Turn::BytesRunOut;
}

KeyStreamHost::Turn KeyStreamHost::takeTurn(Activity activity, ringcore::KeyQueue& keys) {
    while (!heldBack(activity)) {
        // Tested only when no hold applies, so a hold set by the last token still runs its course
        // before the run ends.
        if (next_ >= bytes_.size()) {
            return Turn::BytesRunOut;
        }
        KeyCode key;
        const std::uint8_t token = nextByte();
        switch (token) {
        case 0x00:
            key = KeyCode::extended(nextByte());
            break;
        case 0x01:
            key = KeyCode::character(nextByte());
            break;
        case 0x02:
            hold_ = Hold::WhileDrawing;
            continue;
        case 0x03:
            hold_ = Hold::UntilIdle;
            continue;
        case 0x04:
            hold_ = Hold::Polls;
            heldPolls_ = nextByte();
            continue;
        case 0x05:
            hold_ = Hold::WhileClosingWait;
            continue;
        default:
            key = KeyCode::character(token);
            break;
        }
        keys.push(key);
        ++keysGiven_;
        lastKey_ = key;
        return Turn::KeyGiven;
    }
    return Turn::HeldBack;
}

std::int32_t KeyStreamHost::clockHundredths(Activity activity) {
    if (activity == Activity::ClosingWait) {
        // Time moves one hundredth per question, and only in the closing wait. The remainder wraps
        // the clock to 0 at midnight.
        clock_ = (clock_ + 1) % ringcore::hundredthsPerDay;
    }
    return clock_;
}

void KeyStreamHost::writeTextMode(std::string_view /*text*/) {}

void KeyStreamHost::restoreTextMode() {}

bool cursorInGrid(const ringcore::DisplayServices& display) {
    const ringcore::ModeGeometry& g = display.screen().geometry;
    return display.cursorRow() >= 1 && display.cursorRow() <= g.rows && display.cursorColumn() >= 1 &&
           display.cursorColumn() <= g.columns + 1;
}

}  // namespace ringfuzz
