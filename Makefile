# make run      - install what is missing, build the program and start it
# make test     - install what is missing, build everything and run every test
# make bench    - build and run the benchmarks

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (CI sets it).
WERROR ?= OFF

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: deps configure build program run test bench clean

deps:
	@./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOV_WERROR=$(WERROR)

program: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tolvane

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: program
	@./scripts/run-tolvane.sh $(BUILD_DIR)/tolvane

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

clean:
	rm -rf $(BUILD_DIR)
