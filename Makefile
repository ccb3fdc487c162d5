# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
BUILD_TYPE ?= Release

.PHONY: all deps configure build test test-sanitize fuzz run bench clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --parallel $(JOBS)

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREV_SANITIZE=ON >/dev/null
	@cmake --build build-sanitize --parallel $(JOBS)
	@cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure --parallel $(JOBS)

# The file readers fuzzed for FUZZ_SECONDS each (clang's libFuzzer).
FUZZ_SECONDS ?= 60
fuzz: deps
	@CXX=clang++ CC=clang cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREV_FUZZ=ON >/dev/null
	@cmake --build build-fuzz --parallel $(JOBS) --target fuzz_all
	@bash scripts/fuzz build-fuzz $(FUZZ_SECONDS)

run: build
	@$(BUILD_DIR)/program/trevalon

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD_DIR)
