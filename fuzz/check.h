// SPDX-License-Identifier: GPL-2.0-or-later
// A broken rule stops the run at once: libFuzzer keeps the input that did it,
// and the corpus replay fails its test.
#pragma once

#include <string_view>

namespace ringfuzz {

[[noreturn]] void fail(std::string_view rule);

inline void require(bool holds, std::string_view rule) {
    if (!holds) {
        fail(rule);
    }
}

}  // namespace ringfuzz
