// SPDX-License-Identifier: GPL-2.0-or-later
// RINGCORE_ALWAYS_INLINE: for the few functions called once per pixel, which
// must be inlined into their loops. Left to itself the compiler inlines them
// or not by the size of code elsewhere, and a call per pixel can cost more
// than the pixel's arithmetic. Inlining changes no result, so the fallback
// of a plain inline gives the same pictures, only slower.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define RINGCORE_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define RINGCORE_ALWAYS_INLINE __forceinline
#else
#define RINGCORE_ALWAYS_INLINE inline
#endif
