# make run   - install what is missing, build Release, run the program
# make test  - install what is missing, build, run every test (also under ASan/UBSan)
# make bench - build Release and run the benchmarks
# make fuzz  - fuzz the drawing routines for FUZZ_SECONDS (default 300)
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

BUILD_PKGS := cmake make g++ pkg-config libsdl2-dev
TEST_PKGS  := googletest libgtest-dev libgmock-dev \
              xvfb xdotool libx11-dev libxdamage-dev libgl1-mesa-dri valgrind
BENCH_PKGS := libbenchmark-dev
PEER_PKGS  := libsdl2-gfx-dev libcairo2-dev gnuplot-nox python3
FUZZ_PKGS  := clang libclang-rt-14-dev

.PHONY: all deps test-deps bench-deps fuzz-deps build fuzz-build run test bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PKGS)

test-deps: deps
	@scripts/install-deps.sh $(TEST_PKGS)

# The fuzzer needs clang. Where it cannot be had, the fuzz build says so and the
# rest of the tests still run.
fuzz-deps: deps
	@scripts/install-deps.sh $(FUZZ_PKGS) || echo "clang could not be installed: the fuzz tests are left out." >&2

bench-deps: deps
	@scripts/install-deps.sh $(BENCH_PKGS)
	@scripts/install-deps.sh $(PEER_PKGS) || echo "Some peers could not be installed: the benchmarks leave them out." >&2

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCIRCLEBENCH_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/circlebench

fuzz-build: fuzz-deps
	@if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIRCLEBENCH_FUZZ=ON && \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS); \
	else echo "clang++ not found: the fuzz target is not built and its tests do not run." >&2; fi

test: test-deps build fuzz-build
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCIRCLEBENCH_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ -f $(FUZZ_BUILD)/CTestTestfile.cmake ]; then cd $(FUZZ_BUILD) && ctest --output-on-failure; fi

fuzz: fuzz-build
	@test -x $(FUZZ_BUILD)/tests/fuzz/raster_fuzz || { echo "make fuzz needs clang++" >&2; exit 1; }
	bash tests/fuzz/fuzz.sh run $(FUZZ_BUILD)/tests/fuzz/raster_fuzz tests/fuzz/corpus $(FUZZ_SECONDS)

# Repetitions in random order, so that a slow spell of a noisy machine spreads
# over all routines instead of landing on one. JSON, tables and chart stay in
# $(BUILD)/bench.
bench: bench-deps build
	$(BUILD)/bench/circlebench_bench --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true \
	  --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench/results.json --benchmark_out_format=json
	python3 scripts/bench-report.py $(BUILD)/bench/results.json $(BUILD)/bench $(BUILD)/bench/missing-peers.txt

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
