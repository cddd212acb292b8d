// SPDX-License-Identifier: GPL-2.0-or-later
// The GIF recorder's fuzz targets: the recorder over any sequence of
// screens, with mode changes, pictures, palette changes, frames at the same time and frames held for up to hours,
// names of later files already taken. The recording finishes; each file
// holds one mode's frames and shows, decoded, the screens offered for their
// times (frames that look alike merged); taken names are passed over and
// kept; no temporary file is left.
//
// Each byte is an operation (its low three bits) and its arguments follow:
//   0 / 1  switch to 320x200 / 640x480 (a cleared screen, the default palette)
//   2      fill a rectangle: left, top, width, height (in 1/256 of the screen), colour
//   3      set a palette register: register, then its red, green and blue (low six bits)
//   4      offer the screen at the present time
//   5      let time pass: two bytes of hundredths, times 4 if the operation's bit 3 is set
//   6      take the next later file's name, unless the recording has it: a file ('f'),
//          a directory ('d') or a dangling link
#pragma once

#include <cstddef>
#include <cstdint>

namespace ringfuzz {

// Records the screens `data` describes, each side of the modes' screens
// divided by `divisor` (1: their own size), and checks the files; 0.
int recordScreens(const std::uint8_t* data, std::size_t size, int divisor);

}  // namespace ringfuzz
