// SPDX-License-Identifier: GPL-2.0-or-later
#include "window_fit.h"

#include <algorithm>

namespace ringcore {

WindowSize fitWindow(int requested, Scaling scaling, int usableWidth, int usableHeight) {
    const int fits = std::max(1, std::min(usableWidth / 320, usableHeight / 240));
    if (requested <= 0 && scaling == Scaling::Sharp) {
        // Sharp scaling fits any 4:3 size: whole blocks, then a smooth step.
        const int unit = std::max(80, std::min(usableWidth / 4, usableHeight / 3));
        return {4 * unit, 3 * unit, fits, false};
    }
    const int scale = requested <= 0 ? fits : std::min(requested, fits);
    return {320 * scale, 240 * scale, scale, requested > fits};
}

}  // namespace ringcore
