# make run      - install what is missing, build the program and start it
# make test     - install what is missing, build everything and run every test
# make bench    - build and run the benchmarks
# make sanitize - build everything with AddressSanitizer and UndefinedBehaviorSanitizer
#                 in a folder of its own and run every test there

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors (CI sets it).
WERROR ?= OFF

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

SANITIZE_DIR ?= build-sanitize
# Leaks count as failures, but for those of system libraries listed in
# tests/lsan.supp; a report carries the whole stack.
# intercept_tls_get_addr=0: the leak checker of GCC 12 reads glibc's (2.35 and
# later) table of dynamic thread-local blocks wrongly and crashes at the exit
# of a window test program ("Tracer caught signal 11" after "DTLS 13 at
# 0x...3d7a-0x0008...4e7c"); without the interception those blocks are
# ordinary heap blocks to it, and nothing else changes (see tests/lsan.supp).
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: deps configure build program run test bench sanitize clean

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
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_tolvane
	if [ -x $(BUILD_DIR)/bench/bench_visit_x11 ]; then xvfb-run -a $(BUILD_DIR)/bench/bench_visit_x11; fi

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOV_SANITIZE=ON -DQOV_WERROR=$(WERROR)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
