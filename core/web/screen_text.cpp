// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen_text.h"

#include <algorithm>

namespace ringcore {
namespace {

// The code page 437 glyphs the programs write besides printable ASCII.
constexpr unsigned char upArrow = 24;
constexpr unsigned char downArrow = 25;

void appendReadable(std::string& line, char cell) {
    const auto code = static_cast<unsigned char>(cell);
    if (code == upArrow) {
        // The arrows take several bytes in UTF-8, so a readable line can be longer than the grid
        // is wide.
        line += "\u2191";
    } else if (code == downArrow) {
        line += "\u2193";
    } else if (code >= 32 && code < 127) {
        line += cell;
    } else {
        line += ' ';
    }
}

}  // namespace

void ScreenText::reset(int rows, int columns) {
    columns_ = columns;
    rows_.assign(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));
    // No row counts as written yet, so the empty grid is not read out.
    written_.assign(static_cast<std::size_t>(rows), false);
}

void ScreenText::draw(int row, int column, unsigned char code) {
    // Rows and columns count from 1, and a cell outside the grid is ignored. Before the first
    // reset that is every cell.
    if (row < 1 || row > static_cast<int>(rows_.size()) || column < 1 || column > columns_) {
        return;
    }
    rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = static_cast<char>(code);
    written_[static_cast<std::size_t>(row - 1)] = true;
}

void ScreenText::scroll(int lastRow) {
    // A lastRow beyond the grid scrolls the whole grid; zero or less, or a grid without rows,
    // scrolls nothing.
    const auto last = static_cast<std::size_t>(std::clamp(lastRow, 0, static_cast<int>(rows_.size())));
    if (last == 0) {
        return;
    }
    // The top row goes to the end of the range, where it is blanked for reuse. Rows below lastRow
    // keep their place.
    std::rotate(rows_.begin(), rows_.begin() + 1, rows_.begin() + static_cast<std::ptrdiff_t>(last));
    rows_[last - 1].assign(static_cast<std::size_t>(columns_), ' ');
    for (std::size_t r = 0; r + 1 < last; ++r) {
        // The marks move with their rows, so text that scrolls before it was read out is still
        // reported.
        written_[r] = written_[r + 1];
    }
    written_[last - 1] = false;
}

std::string ScreenText::takeWritten() {
    std::string text;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (!written_[r]) {
            continue;
        }
        // Cleared before the blank test, so a row that was only blanked is not looked at again
        // next time.
        written_[r] = false;
        std::string line;
        for (const char cell : rows_[r]) {
            appendReadable(line, cell);
        }
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) {
            continue;
        }
        // For "  Zoom  " the first non-blank is at 2 and the last at 5, giving a length of 5 + 1 -
        // 2 = 4.
        line = line.substr(first, line.find_last_not_of(' ') + 1 - first);
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

}  // namespace ringcore
