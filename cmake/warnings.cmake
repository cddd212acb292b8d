# SPDX-License-Identifier: GPL-2.0-or-later
# The project's warnings, and its exact arithmetic (never -ffast-math), set on
# each of its own targets rather than for everything the build compiles.
# -ffp-contract=off: a multiply and an add are never fused into one rounding
# (gcc fuses them by default where the target has an FMA, on aarch64 or with
# -march=native), so every real result is the same on every target.

set(RINGVIEW_COMPILE_OPTIONS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -fno-fast-math -ffp-contract=off)
# On 32-bit x86 the x87's registers keep floats and doubles at 64 bits of
# precision until they are stored, so a result (the clock's seconds, a wait's
# elapsed time) depends on the compiler's register use; SSE2 rounds each
# operation to its type, as every other target does. long double stays the x87's.
if(NOT EMSCRIPTEN AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86|x86_64|AMD64)$")
  list(APPEND RINGVIEW_COMPILE_OPTIONS -msse2 -mfpmath=sse)
endif()

# Applies the options to every compiled target defined in `directory` and
# below it; call it once, at the end of the top-level CMakeLists.txt, so
# that every target of the tree (and a new one) has them.
function(ringview_apply_compile_options directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE ${RINGVIEW_COMPILE_OPTIONS})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    ringview_apply_compile_options(${subdirectory})
  endforeach()
endfunction()
