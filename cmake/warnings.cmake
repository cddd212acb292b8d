# SPDX-License-Identifier: GPL-2.0-or-later
# The project's warnings, and its exact arithmetic (never -ffast-math), set on
# each of its own targets rather than for everything the build compiles.
# -ffp-contract=off: a multiply and an add are never fused into one rounding
# (gcc fuses them by default where the target has an FMA, on aarch64 or with
# -march=native), so every real result is the same on every target.

set(RINGVIEW_COMPILE_OPTIONS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -fno-fast-math -ffp-contract=off)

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
