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

.PHONY: all deps test-deps bench-deps build run test bench clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PKGS)

test-deps: deps
	@scripts/install-deps.sh $(TEST_PKGS)

bench-deps: deps
	@scripts/install-deps.sh $(BENCH_PKGS)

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

bench: bench-deps build
	$(BUILD)/bench/circlebench_bench --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
