// SPDX-License-Identifier: GPL-2.0-or-later
// Text on the graphics screen: the cursor, code page 437 glyphs in 8x8 or
// 8x16 cells, line breaks with the scroll of the text area, and number entry.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "display.h"
#include "font.h"
#include "number_syntax.h"

namespace ringcore {

namespace {

// The eight pixels of each glyph line: byte k is 0xFF where bit 7 - k is
// set. In memory order, so that ANDing the eight bytes with the ink in each
// gives the line's pixels on any byte order.
using GlyphLine = std::array<std::uint8_t, 8>;

constexpr std::array<GlyphLine, 256> spreadLines() {
    std::array<GlyphLine, 256> lines{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (unsigned k = 0; k < 8; ++k) {
            lines[bits][k] = ((bits >> (7U - k)) & 1U) != 0 ? 0xFF : 0x00;
        }
    }
    return lines;
}

constexpr std::array<GlyphLine, 256> glyphLines = spreadLines();

}  // namespace

// Paints text into the pixel buffer at a cursor counted from 1 and reads numbers typed there.
// writeText wraps and advances the cursor, while drawCharacter paints one cell and leaves the
// cursor alone. The column may rest one past the last, so a line break must come before the next
// drawCharacter. readNumber echoes keys through writeText, takes them back with eraseLastEcho, and
// repeats until readNumberText yields a value.
void DisplayServices::moveTextCursor(std::int16_t row, std::int16_t column) {
    cursorRow_ = row;
    cursorColumn_ = column;
}

void DisplayServices::setTextColour(std::int16_t colour) {
    textColour_ = colour;
}

void DisplayServices::drawCharacter(unsigned char code) {
    const ModeGeometry& g = screen_.geometry;
    const std::int16_t cellHeight = g.cellHeight;
    const std::uint8_t* glyph = cellHeight == 8 ? glyphs8x8[code] : glyphs8x16[code];
    auto ink = static_cast<std::uint8_t>(textColour_);
    ink = std::min(ink, highestColour_);
    const std::size_t x0 = 8U * static_cast<std::size_t>(cursorColumn_ - 1);
    const std::size_t y0 = static_cast<std::size_t>(cellHeight) * static_cast<std::size_t>(cursorRow_ - 1);
    const std::uint64_t inks = ink * 0x0101010101010101ULL;  // the ink in every byte
    for (std::int16_t line = 0; line < cellHeight; ++line) {
        std::uint8_t* out =
            &screen_.pixels[(y0 + static_cast<std::size_t>(line)) * static_cast<std::size_t>(g.width) + x0];
        std::uint64_t pixels = 0;
        std::memcpy(&pixels, glyphLines[glyph[line]].data(), sizeof pixels);
        pixels &= inks;
        std::memcpy(out, &pixels, sizeof pixels);
    }
    markChanged();
    if (observer_ != nullptr) {
        observer_->characterDrawn(cursorRow_, cursorColumn_, code);
    }
}

void DisplayServices::scrollTextArea() {
    const ModeGeometry& g = screen_.geometry;
    const std::size_t rowBytes = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.cellHeight);
    const std::size_t areaBytes = rowBytes * static_cast<std::size_t>(g.scrollRows);
    std::uint8_t* area = screen_.pixels.data();
    // The ranges overlap, hence memmove. At width 320 and cell height 8 a row is 2560 bytes; rows
    // below scrollRows stay untouched.
    std::memmove(area, area + rowBytes, areaBytes - rowBytes);
    std::memset(area + areaBytes - rowBytes, 0, rowBytes);
    markChanged();
    if (observer_ != nullptr) {
        observer_->textScrolled(g.scrollRows);
    }
}

void DisplayServices::lineBreak() {
    const ModeGeometry& g = screen_.geometry;
    cursorColumn_ = 1;
    if (cursorRow_ >= g.scrollRows) {
        // The bottom row of the scrolling area, or the fixed last row below it.
        scrollTextArea();
        // From a row below the scrolling area this moves the cursor up into it.
        cursorRow_ = g.scrollRows;
    } else {
        ++cursorRow_;
    }
}

void DisplayServices::writeText(std::string_view text, bool lineBreakWanted) {
    if (!mode_) {
        std::string line(text);
        if (lineBreakWanted) {
            line += '\n';
        }
        host_.writeTextMode(line);
        return;
    }
    const std::int16_t columns = screen_.geometry.columns;
    // Counts the cursor's own cell: column 38 of 40 leaves 3, and a pending wrap at 41 leaves 0.
    const int left = cursorColumn_ <= columns ? columns - cursorColumn_ + 1 : 0;
    // Text that does not fit starts on a fresh row instead of being split; from column 1 a break
    // would gain nothing, so longer text wraps in the loop.
    if (static_cast<int>(text.size()) > left && cursorColumn_ != 1) {
        lineBreak();
    }
    for (const char c : text) {
        if (cursorColumn_ > columns) {
            lineBreak();  // the wrap pending after the last column
        }
        drawCharacter(static_cast<unsigned char>(c));
        ++cursorColumn_;
    }
    if (lineBreakWanted) {
        lineBreak();
    }
}

void DisplayServices::writeNumber(std::int32_t value, bool lineBreakWanted) {
    // Sign position (blank or minus), the digits, one trailing blank.
    const auto magnitude = value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::string text(1, value < 0 ? '-' : ' ');
    text += std::to_string(magnitude);
    text += ' ';
    writeText(text, lineBreakWanted);
}

// Leaves the cursor on the blanked cell, so the next echo lands there.
void DisplayServices::eraseLastEcho() {
    if (cursorColumn_ > 1) {
        --cursorColumn_;
    } else if (cursorRow_ > 1) {
        // The echo had wrapped onto this row.
        --cursorRow_;
        cursorColumn_ = screen_.geometry.columns;
    } else {
        return;
    }
    drawCharacter(' ');
}

std::int32_t DisplayServices::readNumber(std::string_view prompt) {
    const Activity previous = activity_;
    setActivity(Activity::Idle);
    if (observer_ != nullptr) {
        observer_->numberEntry(true);
    }
    for (;;) {
        writeText(prompt, false);
        std::string line;
        // Characters typed past the longest line: neither kept nor echoed,
        // but counted, so that the line is refused as too long and a
        // backspace takes them back first.
        std::size_t beyond = 0;
        for (;;) {
            const KeyCode key = pollKey();
            if (key.isEmpty() || key.isExtended()) {
                continue;
            }
            const unsigned char c = key.first();
            if (c == ascii::enter) {
                break;
            }
            if (c == ascii::backspace) {
                if (beyond > 0) {
                    --beyond;
                } else if (!line.empty()) {
                    line.pop_back();
                    eraseLastEcho();
                }
                continue;
            }
            // Bytes from 128 up pass and are echoed, but readNumberText then refuses the line.
            if (c < 32 || c == 127) {
                continue;
            }
            if (line.size() >= longestNumberLine) {
                ++beyond;
                continue;
            }
            line.push_back(static_cast<char>(c));
            writeText(std::string_view(&line.back(), 1), false);
        }
        lineBreak();
        // With characters beyond the limit, line holds only the first 255, which could read as a
        // shorter number, so it is not parsed.
        const NumberReading reading =
            beyond > 0 ? NumberReading{NumberReading::Outcome::Overflow, 0} : readNumberText(line);
        // Enter on an empty or blank line returns 0, not a retry.
        if (reading.outcome == NumberReading::Outcome::Value) {
            if (observer_ != nullptr) {
                observer_->numberEntry(false);
            }
            setActivity(previous);
            return reading.value;
        }
        // The cursor is already at column 1, so this leaves an empty row before the message.
        lineBreak();
        if (reading.outcome == NumberReading::Outcome::Overflow) {
            writeText("Overflow", true);
        }
        writeText("Redo from start", true);
    }
}

}  // namespace ringcore
