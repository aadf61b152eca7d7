# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
FUZZ_DIR       ?= build-fuzz
CLANG_DIR      ?= build-clang
FUZZ_SECONDS   ?= 60
BUILD_TYPE     ?= RelWithDebInfo
JOBS           ?= $(shell nproc)
MAKEFLAGS      += --no-print-directory
WERROR         ?= OFF
CMAKE_FLAGS    ?=
RUN_ARGS       ?=
# New build folders use Ninja, which compiles a library's files while the libraries below it are
# still building (make waits for each library as a whole); a folder keeps the generator it has.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja))

.PHONY: deps configure build run test test-sanitize test-clang bench fuzz-build fuzz ci clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(call generator,$(BUILD_DIR)) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DASCENDO_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# A window when there is a display, headless (ten seconds of game time) otherwise.
run: build
	@bash scripts/run-game.sh $(BUILD_DIR) $(RUN_ARGS)

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) $(call generator,$(SANITIZE_DIR)) -DCMAKE_BUILD_TYPE=Debug -DASCENDO_SANITIZE=ON -DASCENDO_BENCH=OFF \
		-DASCENDO_WINDOW=OFF -DASCENDO_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# The whole tree and its tests built with clang instead of g++ (CI builds the libraries with clang
# through the fuzz targets only).
test-clang: deps
	@cmake -S . -B $(CLANG_DIR) $(call generator,$(CLANG_DIR)) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DASCENDO_WERROR=$(WERROR) \
		$(CMAKE_FLAGS) > /dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)
	@ctest --test-dir $(CLANG_DIR) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The libFuzzer targets of fuzz/, built with clang in a folder of their own (the libraries only).
fuzz-build: deps
	@cmake -S . -B $(FUZZ_DIR) $(call generator,$(FUZZ_DIR)) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DASCENDO_FUZZ=ON -DASCENDO_WINDOW=OFF \
		-DASCENDO_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)

# Each target for FUZZ_SECONDS, JOBS of them at once (FUZZ_TARGETS to pick some).
fuzz: fuzz-build
	@FUZZ_JOBS=$(JOBS) bash scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The test build needs no full debug info in CI: nobody steps through it there.
ci:
	@$(MAKE) --no-print-directory test WERROR=ON CMAKE_FLAGS="$(CMAKE_FLAGS) -DASCENDO_LINE_TABLES_ONLY=ON"
	@$(MAKE) --no-print-directory test-sanitize WERROR=ON
	@$(MAKE) --no-print-directory fuzz WERROR=ON FUZZ_SECONDS=20

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(CLANG_DIR)
