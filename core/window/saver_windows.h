// SPDX-License-Identifier: GPL-2.0-or-later
// The screen saver's own windows: one without a frame over each monitor,
// above the others, so that every monitor shows a whole picture laid out
// for its own size.
#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace ringcore {

// Opens a window titled `title` over each monitor and returns them, the
// first monitor's first; returns none, and says why in `failure`, when no
// monitor could be covered.
std::vector<SDL_Window*> openSaverWindows(const std::string& title, std::string& failure);

}  // namespace ringcore
