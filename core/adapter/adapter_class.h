// SPDX-License-Identifier: GPL-2.0-or-later
// The class of the emulated display adapter, which decides the modes that
// setMode can switch to.
#pragma once

#include <cstdint>

#include "types.h"

namespace ringcore {

enum class AdapterClass : std::uint8_t { Vga, Mcga, None };

bool adapterCanShow(AdapterClass adapter, DisplayMode mode);

}  // namespace ringcore
