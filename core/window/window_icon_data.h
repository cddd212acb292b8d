// SPDX-License-Identifier: GPL-2.0-or-later
// The programs' icons as PNG files built into the window library.
#pragma once

#include <cstddef>
#include <string_view>

namespace ringcore {

struct EmbeddedIcon {
    std::string_view program;
    const unsigned char* png;
    std::size_t size;
};

extern const EmbeddedIcon embeddedIcons[];
extern const std::size_t embeddedIconCount;

}  // namespace ringcore
