// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/test_host.h"

#include "font.h"

namespace ringtest {

// Checks drawn text against the font, pixel by pixel: textShows steps along the row one cell per
// byte, cellShows compares a whole cell with its glyph, and pixelAt reads the row-major pixel
// array. Background pixels must be 0, so leftovers inside a cell count as a mismatch too.
bool cellShows(const ringcore::Screen& screen, int row, int column, unsigned char code, std::uint8_t colour) {
    const int cellHeight = screen.geometry.cellHeight;
    const std::uint8_t* glyph = cellHeight == 8 ? ringcore::glyphs8x8[code] : ringcore::glyphs8x16[code];
    for (int line = 0; line < cellHeight; ++line) {
        for (int bit = 0; bit < 8; ++bit) {
            // The glyph's top bit is its leftmost pixel.
            const bool ink = ((glyph[line] >> (7 - bit)) & 1) != 0;
            // Rows and columns count from 1, pixels from 0: column 3 starts at x = 16.
            const int x = 8 * (column - 1) + bit;
            const int y = cellHeight * (row - 1) + line;
            if (pixelAt(screen, x, y) != (ink ? colour : 0)) {
                return false;
            }
        }
    }
    return true;
}

bool textShows(const ringcore::Screen& screen, int row, int column, std::string_view text, std::uint8_t colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!cellShows(screen, row, column + static_cast<int>(i), static_cast<unsigned char>(text[i]), colour)) {
            return false;
        }
    }
    return true;
}

std::uint8_t pixelAt(const ringcore::Screen& screen, int x, int y) {
    return screen.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.geometry.width) +
                         static_cast<std::size_t>(x)];
}

}  // namespace ringtest
