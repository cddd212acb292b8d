// SPDX-License-Identifier: GPL-2.0-or-later
#include "panel.h"

namespace ringview {

namespace {

// Writes the zoom, the key legend and the step size as text from panelColumn onwards, reading the
// state without changing it. drawPanel rewrites every item, so a changed choice shows in its new
// colour, while writeZoomField replaces just the number. Both place the cursor themselves.
constexpr std::int16_t textWhite = 15;
constexpr std::int16_t formulaHighlight = 14;
constexpr std::int16_t autoHighlight = 13;
constexpr std::int16_t powerHighlight = 12;

}  // namespace

void writeZoomField(ringcore::DisplayServices& display, const ExplorerState& state) {
    // The label has six characters, so with panelColumn 27 the number starts in column 33, where
    // drawPanel also puts it.
    display.moveTextCursor(1, static_cast<std::int16_t>(state.panelColumn + 6));
    display.writeNumber(state.settings.zoom, false);
}

void drawPanel(ringcore::DisplayServices& display, const ExplorerState& state) {
    const std::int16_t c = state.panelColumn;
    const auto item = [&](std::int16_t row, const char* text, bool highlighted, std::int16_t colour, bool lineBreak) {
        display.moveTextCursor(row, c);
        if (highlighted) {
            display.setTextColour(colour);
        }
        display.writeText(text, lineBreak);
        // Back to white after each item, so a highlight cannot spill into the next text.
        display.setTextColour(textWhite);
    };
    const bool sum = state.settings.isSum == 1;
    const bool cubed = state.settings.isCubed == 1;

    item(1, "ZOOM =", false, textWhite, false);
    display.writeNumber(state.settings.zoom, true);
    item(2, "<ENTER> = zoom", false, textWhite, false);
    item(4, "+ = sum", sum, formulaHighlight, false);
    item(5, "- = difference", !sum, formulaHighlight, false);
    item(7, "m = MCGA", false, textWhite, false);
    item(8, "v = VGA", false, textWhite, true);
    item(10, "a = auto", state.autoZoom == 1, autoHighlight, false);
    item(11, "r = replot", false, textWhite, false);
    item(13, "s = step size", false, textWhite, false);
    item(14, "p = palette", false, textWhite, false);
    item(20, "q = quit", false, textWhite, false);
    item(16, "h = cubed", cubed, powerHighlight, true);
    item(17, "l = squared", !cubed, powerHighlight, true);
    item(19, "\x18\x19 = step", false, textWhite, true);
    item(23, "step size=", false, textWhite, true);
    // The line break above has moved the cursor down, so it is set again, behind the ten
    // characters of the label.
    display.moveTextCursor(23, static_cast<std::int16_t>(c + 10));
    display.writeText(state.stepLabels[static_cast<std::size_t>(state.stepIndex)], false);
}

}  // namespace ringview
