// SPDX-License-Identifier: GPL-2.0-or-later
// Inlining chosen, not left to the compiler. RINGCORE_ALWAYS_INLINE: for the
// few functions called once per pixel, which must be inlined into their
// loops. Left to itself the compiler inlines them or not by the size of code
// elsewhere, and a call per pixel can cost more than the pixel's arithmetic.
// RINGCORE_NEVER_INLINE: for a loop that must stay a function of its own.
// Inlining changes no result, so the fallbacks give the same pictures.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define RINGCORE_ALWAYS_INLINE [[gnu::always_inline]] inline
#define RINGCORE_NEVER_INLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define RINGCORE_ALWAYS_INLINE __forceinline
#define RINGCORE_NEVER_INLINE __declspec(noinline)
#else
#define RINGCORE_ALWAYS_INLINE inline
#define RINGCORE_NEVER_INLINE
#endif
