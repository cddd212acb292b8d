// SPDX-License-Identifier: GPL-2.0-or-later
// The window host's three kinds of window, and where they go: another
// client's window drawn into (a screen saver's, or the root window), the
// screen saver's own over each monitor, and the program's own window as
// large as its frame lets it be in the screen's usable area, centred there.
// Each returns null, with the reason in `failure`, when the window cannot be
// had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foreign_window.h"
#include "window_options.h"

struct SDL_Window;

namespace ringcore {

// The window `id` (the root window when empty), found and watched by `foreign`.
SDL_Window* adoptForeignWindow(ForeignWindow& foreign, std::optional<std::uint32_t> id, std::string& failure);

// The screen saver's own windows: one without a frame over each monitor,
// above the others, so that every monitor shows a whole picture laid out for
// its own size. The first monitor's comes first, raised; none, with the
// reason in `failure`, when no monitor could be covered.
std::vector<SDL_Window*> createCoveringWindows(const std::string& title, std::string& failure);

// The program's window at the size `options` ask for (window_fit.h), placed
// and shown, taking text input; `managed` tells whether a window manager
// frames it. A scale that does not fit is told to the user, and the largest
// that does is taken.
SDL_Window* createProgramWindow(const std::string& programName, const WindowOptions& options, bool& managed,
                                std::string& failure);

}  // namespace ringcore
