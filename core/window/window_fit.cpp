// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_fit.h"

#include <algorithm>

namespace ringcore {

// Lets the tighter axis decide: 1920 x 1040 gives min(6, 4) = 4, and an area too small for 320 x
// 240 still gives 1.
WindowScale fitWindowScale(int requested, int usableWidth, int usableHeight) {
    const int fits = std::max(1, std::min(usableWidth / 320, usableHeight / 240));
    if (requested <= 0) {
        return {fits, false};
    }
    if (requested > fits) {
        return {fits, true};
    }
    return {requested, false};
}

}  // namespace ringcore
