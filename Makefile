# make run   - install what is missing, build Release, run the program
# make test  - install what is missing, build, run every test (also under ASan/UBSan)
# make bench - build Release and run the benchmarks
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

BUILD_PKGS := cmake make g++ pkg-config libsdl2-dev
TEST_PKGS  := googletest libgtest-dev libgmock-dev \
              xvfb xdotool libx11-dev libxdamage-dev libgl1-mesa-dri valgrind
BENCH_PKGS := libbenchmark-dev
PEER_PKGS  := libsdl2-gfx-dev libcairo2-dev gnuplot-nox python3

.PHONY: all deps test-deps bench-deps build run test bench clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PKGS)

test-deps: deps
	@scripts/install-deps.sh $(TEST_PKGS)

bench-deps: deps
	@scripts/install-deps.sh $(BENCH_PKGS)
	@scripts/install-deps.sh $(PEER_PKGS) || echo "Some peers could not be installed: the benchmarks leave them out." >&2

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCIRCLEBENCH_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/circlebench

test: test-deps build
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCIRCLEBENCH_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Repetitions in random order, so that a slow spell of a noisy machine spreads
# over all routines instead of landing on one. JSON, tables and chart stay in
# $(BUILD)/bench.
bench: bench-deps build
	$(BUILD)/bench/circlebench_bench --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true \
	  --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench/results.json --benchmark_out_format=json
	python3 scripts/bench-report.py $(BUILD)/bench/results.json $(BUILD)/bench $(BUILD)/bench/missing-peers.txt

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
