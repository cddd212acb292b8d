# SPDX-License-Identifier: GPL-2.0-or-later
# Front door of the build: `make run` and `make test` set up what is missing,
# build, and then start ringview or run every test; `make lint` checks the
# style. Composite targets run their steps in order (set-up, build, then the
# rest) even under make -j: set-up is the only prerequisite, and each later
# step is a command of the recipe.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup setup-test setup-lint configure build run test lint bench clean install uninstall package programs

all: build

setup:
	@tools/setup.sh run

setup-test:
	@tools/setup.sh test

setup-lint: setup-test
	@tools/setup.sh lint

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Set-up first, then the build: never side by side under make -j.
run: setup
	@$(MAKE) --no-print-directory programs
	$(BUILD)/ringview

# The two programs and their compressed pages alone: no tests, no fuzzers.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target ringview ringdrift compressed_docs

test: setup-test
	@$(MAKE) --no-print-directory build
	@$(MAKE) --no-print-directory web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

# clang-format (check only), clang-tidy over the compile database of
# $(BUILD), shellcheck on every script: zero findings.
lint: setup-lint
	@$(MAKE) --no-print-directory configure
	JOBS=$(JOBS) tools/lint.sh $(BUILD)

bench: setup-test
	@$(MAKE) --no-print-directory build
	bench/ratios.sh $(BUILD)/ringbench

# The pictures' ratios to the store floor against their bounds
# (bench/ratios.sh), briefly: run it for every change to the engine.
.PHONY: bench-check
bench-check: setup-test
	@$(MAKE) --no-print-directory build
	bench/ratios.sh --check $(BUILD)/ringbench --benchmark_min_time=0.05 --benchmark_repetitions=5

# The window's costs, measured under Xvfb.
.PHONY: bench-window
bench-window: setup-test
	@$(MAKE) --no-print-directory build
	bench/window_measure.sh $(BUILD)

# make install [PREFIX=/usr/local] [DESTDIR=/staging/root]; make uninstall
# removes what the last install put there (listed in $(BUILD)/install_manifest.txt).
PREFIX ?= /usr/local
install: setup
	@$(MAKE) --no-print-directory programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do rm -fv "$(DESTDIR)$$f"; done <$(BUILD)/install_manifest.txt
	@rmdir -v "$(DESTDIR)$(PREFIX)/share/doc/ringview" 2>/dev/null || true

# Leaves the Debian package in $(BUILD)/, e.g. $(BUILD)/ringview_1.0.0_amd64.deb,
# and has lintian check it (any error fails). Only the programs are built.
# Its time stamps are the commit's (see cmake/package_time.cmake.in), and its
# folders' permissions come from the umask, hence 022.
# make package ARCH=arm64 (armhf, i386): the package of the headless cross
# build, in build-ARCH/ (see test-cross).
PACKAGE_BUILD = $(if $(ARCH),$(CROSS_BUILD),$(BUILD))
package:
	@tools/setup.sh package $(if $(ARCH),$(CROSS_DEBIAN_ARCH))
	@$(MAKE) --no-print-directory $(if $(ARCH),cross-programs,programs)
	cd $(PACKAGE_BUILD) && umask 022 && cpack -G DEB
	lintian --fail-on error $(PACKAGE_BUILD)/ringview_*.deb

# Cross builds with Debian's cross compilers (cmake/toolchains/, presets
# cross-*): make test-cross ARCH=aarch64|armhf|i386 installs the compiler,
# the architecture's libraries and qemu-user, builds the headless programs
# and their tests in build-ARCH/ and runs them under qemu-user, beside the
# native headless build build-headless/ (preset headless), whose pictures
# they must draw (script.reference_pictures). Left out: valgrind, which
# would check qemu, the package's reproducibility (a native build of its
# own), the browser's tests, and the eight threads saving shots
# at once, which hang qemu-user 7.2.
CROSS_NAME = $(patsubst arm64,aarch64,$(patsubst i686,i386,$(or $(ARCH),aarch64)))
CROSS_DEBIAN_ARCH = $(patsubst aarch64,arm64,$(CROSS_NAME))
CROSS_BUILD = build-$(CROSS_NAME)
HEADLESS_BUILD = build-headless
CROSS_LEFT_OUT = ^script\.valgrind$$|^script\.package_reproducible$$|^browser\.|^script\.web_pictures$$|^WindowScreenshot\.ShotsTakenAtOnceNeverShareAName$$
.PHONY: test-cross cross-programs

$(CROSS_BUILD)/CMakeCache.txt:
	cmake --preset cross-$(CROSS_NAME)

$(HEADLESS_BUILD)/CMakeCache.txt:
	cmake --preset headless

cross-programs: $(CROSS_BUILD)/CMakeCache.txt
	cmake --build $(CROSS_BUILD) -j $(JOBS) --target ringview ringdrift compressed_docs

test-cross:
	@tools/setup.sh cross $(CROSS_DEBIAN_ARCH)
	@$(MAKE) --no-print-directory $(HEADLESS_BUILD)/CMakeCache.txt $(CROSS_BUILD)/CMakeCache.txt
	cmake --build $(HEADLESS_BUILD) -j $(JOBS) --target ringview ringdrift picture_digests
	cmake --build $(CROSS_BUILD) -j $(JOBS)
	cd $(CROSS_BUILD) && ctest --output-on-failure -j $(JOBS) -E '$(CROSS_LEFT_OUT)'

# The window with SDL alone (preset no-x11, RINGVIEW_X11=OFF), as a system
# without X11 builds it, on an SDL2 built without its X11 driver
# (tools/sdl_without_x11.sh, once): the two programs, then the tests this
# build runs here, the window under weston and no libX11 in the programs.
NO_X11_BUILD ?= build-no-x11
.PHONY: test-no-x11
test-no-x11: setup-test
	@tools/setup.sh no-x11
	JOBS=$(JOBS) tools/sdl_without_x11.sh $(NO_X11_BUILD)
	@test -f $(NO_X11_BUILD)/CMakeCache.txt || cmake --preset no-x11
	cmake --build $(NO_X11_BUILD) -j $(JOBS) --target ringview ringdrift window_tool
	cd $(NO_X11_BUILD) && ctest --output-on-failure -R '^script\.window_(wayland|without_x11)$$'

# The browser build: both programs as WebAssembly with their pages, the site
# to publish in build-web/site (python3 -m http.server -d build-web/site).
WEB_BUILD ?= build-web
.PHONY: setup-web web

setup-web:
	@tools/setup.sh web

$(WEB_BUILD)/CMakeCache.txt: | setup-web
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release

web: $(WEB_BUILD)/CMakeCache.txt
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser build's sizes, load time, picture times and idle cost.
.PHONY: bench-web
bench-web: setup-test
	@$(MAKE) --no-print-directory build
	@$(MAKE) --no-print-directory web
	/usr/bin/python3 bench/web_measure.py $(BUILD) $(WEB_BUILD)

# Lighthouse's scores and layout shift of the site's pages (Lighthouse from npm).
.PHONY: bench-web-audit
bench-web-audit: setup-test
	@$(MAKE) --no-print-directory web
	bench/web_audit.sh $(WEB_BUILD)/site

# The Windows build: both programs and ringdrift.scr for 64-bit Windows,
# cross-compiled with mingw-w64 and statically linked, and their zip, in
# build-windows/ (preset windows). SDL2, libpng and giflib are built once from
# Debian's source packages into build-windows/prefix/.
WINDOWS_BUILD = build-windows
.PHONY: setup-windows windows test-windows

setup-windows:
	@tools/setup.sh windows

windows: setup-windows
	JOBS=$(JOBS) tools/windows_libraries.sh $(WINDOWS_BUILD)
	@test -f $(WINDOWS_BUILD)/CMakeCache.txt || cmake --preset windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows programs under Wine on Xvfb, against the pictures of the native
# programs in $(BUILD).
test-windows: setup-windows
	@$(MAKE) --no-print-directory windows
	@$(MAKE) --no-print-directory programs
	cmake -S . -B $(WINDOWS_BUILD) -DRINGVIEW_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows_test_tools
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) -L windows

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzz corpus replay and the window scripts included; any report fails
# it. LeakSanitizer skips only libdbus's one-off allocation at SDL's start-up
# (tests/lsan.supp). Valgrind (which cannot run a sanitizer build), the
# package test and the browser pages (checked against the native build) run
# only in $(BUILD).
ASAN_BUILD ?= build-asan
.PHONY: test-asan setup-fuzz fuzz

$(ASAN_BUILD)/CMakeCache.txt: | setup-test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGVIEW_SANITIZE=ON -DRINGVIEW_BENCH=OFF

test-asan: $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS) -E '^script\.(valgrind|package)|^browser\.'

# make fuzz [FUZZ_SECONDS=60]: each libFuzzer target in turn, from its
# committed seeds. New inputs gather in $(FUZZ_BUILD)/corpus/, failing ones
# in $(FUZZ_BUILD)/findings/ (keep them in fuzz/regressions/ once mended).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = number_syntax key_script platform_options ringview_keys ringdrift_keys \
  headless_host window_keys png_writer screenshot_name runner_options page_keys gif_recorder gif_small_frames \
  session_keys saver_command

setup-fuzz:
	@tools/setup.sh fuzz

$(FUZZ_BUILD)/CMakeCache.txt: | setup-fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGVIEW_FUZZ=ON \
	  -DBUILD_TESTING=OFF -DRINGVIEW_BENCH=OFF

fuzz: $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	  echo "== $$t: $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t \
	    2>$(FUZZ_BUILD)/$$t.log; status=$$?; \
	  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)|rule broken|ERROR' $(FUZZ_BUILD)/$$t.log; \
	  [ $$status -eq 0 ] || { echo "$$t failed; see $(FUZZ_BUILD)/$$t.log"; exit 1; }; \
	done

clean:
	rm -rf $(BUILD)
