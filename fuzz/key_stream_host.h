// SPDX-License-Identifier: GPL-2.0-or-later
// A host that plays fuzz bytes as keystrokes into a program's command loop,
// on a virtual clock, and ends the run after a number of pictures or when
// the bytes run out.
//
// The first byte chooses the adapter (bit 0: MCGA instead of VGA) and the
// clock (bit 1: a second before midnight instead of noon). Then, at every
// poll that is not held back, the next token:
//   0x00 s   the extended key with scan code s
//   0x01 c   the ordinary character c, whatever its value
//   0x02     hold back while the picture is being drawn
//   0x03     hold back until the program polls idly
//   0x04 n   hold back for n polls
//   0x05     hold back while the closing wait runs out
//   other    that ordinary character
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "display.h"
#include "platform_options.h"

namespace ringfuzz {

class KeyStreamHost final : public ringcore::Host {
public:
    KeyStreamHost(std::span<const std::uint8_t> bytes, int mostPictures);

    // Called on every poll: `pictureStarts` on the first poll of each
    // picture, `last` when a key is given at this poll or the run ends.
    std::function<void(ringcore::Activity activity, bool pictureStarts, bool last)> onPoll;

    [[nodiscard]] ringcore::AdapterClass adapter() const { return adapter_; }
    [[nodiscard]] int keysGiven() const { return keysGiven_; }
    [[nodiscard]] ringcore::KeyCode lastKey() const { return lastKey_; }

    bool canShow(ringcore::DisplayMode mode) override;
    void modeChanged(const ringcore::Screen& screen) override;
    void paletteChanged(const ringcore::Screen& screen) override;
    bool pump(const ringcore::Screen& screen, bool screenChanged, ringcore::Activity activity,
              ringcore::KeyQueue& keys) override;
    std::int32_t clockHundredths(ringcore::Activity activity) override;
    void writeTextMode(std::string_view text) override;
    void restoreTextMode() override;

private:
    enum class Hold : std::uint8_t { None, WhileDrawing, UntilIdle, Polls, WhileClosingWait };

    enum class Turn : std::uint8_t { KeyGiven, HeldBack, BytesRunOut };

    Turn takeTurn(ringcore::Activity activity, ringcore::KeyQueue& keys);
    bool heldBack(ringcore::Activity activity);
    std::uint8_t nextByte();

    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    int mostPictures_;
    int pictures_ = 0;
    ringcore::AdapterClass adapter_ = ringcore::AdapterClass::Vga;
    std::int32_t clock_ = 12 * 60 * 60 * 100;
    ringcore::Activity lastActivity_ = ringcore::Activity::Idle;
    bool keyGivenLastPoll_ = false;
    Hold hold_ = Hold::None;
    int heldPolls_ = 0;
    int keysGiven_ = 0;
    ringcore::KeyCode lastKey_;
};

// The cursor stands inside the text grid, or just behind its last column.
bool cursorInGrid(const ringcore::DisplayServices& display);

}  // namespace ringfuzz
