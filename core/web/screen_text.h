// SPDX-License-Identifier: GPL-2.0-or-later
// The text on the emulated screen, cell by cell, for a screen reader: which
// rows the program wrote since they were last read out, and what they say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ringcore {

class ScreenText {
public:
    // A new mode: an empty grid of rows x columns.
    void reset(int rows, int columns);
    void draw(int row, int column, unsigned char code);
    // Rows 1 to lastRow move up by one; the last of them becomes empty.
    void scroll(int lastRow);

    // The rows written since the last call, top to bottom, one line each,
    // without the blanks around it (blank rows left out); empty when none
    // was written.
    std::string takeWritten();

private:
    int columns_ = 0;
    std::vector<std::string> rows_;
    std::vector<bool> written_;
};

}  // namespace ringcore
