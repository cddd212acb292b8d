// SPDX-License-Identifier: GPL-2.0-or-later
#include "check.h"

#include <cstdio>
#include <cstdlib>

namespace ringfuzz {

// The precision bounds the print, because a string_view need not end in a null.
void fail(std::string_view rule) {
    std::fprintf(stderr, "rule broken: %.*s\n", static_cast<int>(rule.size()), rule.data());
    std::abort();
}

}  // namespace ringfuzz
