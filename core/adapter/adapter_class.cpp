// SPDX-License-Identifier: GPL-2.0-or-later
#include "adapter_class.h"

namespace ringcore {

bool adapterCanShow(AdapterClass adapter, DisplayMode mode) {
    switch (adapter) {
    case AdapterClass::Vga:
        return true;
    case AdapterClass::Mcga:
        return mode == DisplayMode::Mode320x200x256;
    case AdapterClass::None:
        return false;
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new class lacks a case.
    return false;
}

}  // namespace ringcore
