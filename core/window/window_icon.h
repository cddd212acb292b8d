// SPDX-License-Identifier: GPL-2.0-or-later
// The program's icon on its window (title bar, task list, Alt+Tab).
#pragma once

#include <string_view>

struct SDL_Window;

namespace ringcore {

// Sets the icon built in for `program`; a program without one keeps the desktop's default.
void setWindowIcon(SDL_Window* window, std::string_view program);

}  // namespace ringcore
