# Front door of the build: `make run` and `make test` set up what is missing,
# build, and then start ringview or run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup setup-test configure build run test bench clean

all: build

setup:
	@tools/setup.sh run

setup-test:
	@tools/setup.sh test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: setup build
	$(BUILD)/ringview

test: setup-test build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup-test build
	$(BUILD)/ringbench

clean:
	rm -rf $(BUILD)
