# A thin layer over CMake.
#   make run          build and run the demo (headless: record it to an animation)
#   make test         build everything, both platforms, and run every test
#   make package      the Debian package, out/menu3d_VERSION_amd64.deb
#   make package-win  the Windows download, out/menu3d-VERSION-win64.zip
BUILD     ?= build
BUILD_WIN ?= build-win
BUILD_WEB ?= build-web
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all run test build build-win web deps-run deps-test images clean package package-win

all: build

deps-run:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-win:
	cmake -S . -B $(BUILD_WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMENU3D_WERROR=ON
	cmake --build $(BUILD_WIN) -j $(JOBS)

# The demo as a page: $(BUILD_WEB)/menu3d.html with its .js and .wasm
# (emscripten; serve the folder on 127.0.0.1, see the README).
web:
	@tools/install-deps.sh web
	cmake -S . -B $(BUILD_WEB) -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMENU3D_WERROR=ON -DMENU3D_TESTS=OFF
	cmake --build $(BUILD_WEB) -j $(JOBS)
	@echo "menu3d: built $(BUILD_WEB)/menu3d.html"

# The window where there is a display, else a headless recording; never a
# success when nothing was shown or recorded. Options: RUN_ARGS="--zoom 2".
run: deps-run
	@$(MAKE) --no-print-directory build CMAKE_FLAGS="-DMENU3D_TESTS=OFF $(CMAKE_FLAGS)"
	@tools/run-demo.sh ./$(BUILD) $(RUN_ARGS)

test: deps-test
	@$(MAKE) --no-print-directory build CMAKE_FLAGS="-DMENU3D_WERROR=ON -DMENU3D_TESTS=ON $(CMAKE_FLAGS)"
	@$(MAKE) --no-print-directory build-win
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD_ASAN) $(ASAN_FLAGS) -DMENU3D_WERROR=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target $(ASAN_TARGETS)
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS) -L '^(unit|render|e2e|soak|fuzz)$$'
	cmake -S . -B $(BUILD_FUZZ) $(FUZZ_FLAGS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	ctest --test-dir $(BUILD_FUZZ) --output-on-failure

# Benchmarks beside their baselines; they report and never fail. The table
# is printed and kept in $(BUILD)/bench.md. Options: BENCH_ARGS="--quick".
.PHONY: bench
bench: deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target menu3d-bench
	./$(BUILD)/bench/menu3d-bench --out $(BUILD)/bench.md $(BENCH_ARGS)

images:
	cmake --build $(BUILD) --target images

# The version is the CMake project's; the packages are named after it.
VERSION = $(shell grep -o 'menu3d VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

package:
	@tools/install-deps.sh package
	@$(MAKE) --no-print-directory build CMAKE_FLAGS="-DMENU3D_TESTS=OFF $(CMAKE_FLAGS)"
	cmake --build $(BUILD) --target package
	@mkdir -p out && cp $(BUILD)/menu3d_$(VERSION)_amd64.deb out/
	@echo "menu3d: built out/menu3d_$(VERSION)_amd64.deb"

package-win:
	@tools/install-deps.sh package-win
	@$(MAKE) --no-print-directory build-win
	cmake --build $(BUILD_WIN) --target package
	@mkdir -p out && cp $(BUILD_WIN)/menu3d-$(VERSION)-win64.zip out/
	@echo "menu3d: built out/menu3d-$(VERSION)-win64.zip"

clean:
	rm -rf $(BUILD) $(BUILD_WIN) $(BUILD_WEB) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_SOAK) out

# Hardening (see the README): the test command's sanitized and fuzz builds,
# the long soak and a longer fuzz run.
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_SOAK ?= build-soak
SOAK_PASSES ?= 1000000
FUZZ_SECONDS ?= 600
ASAN_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENU3D_SANITIZE=ON -DMENU3D_TESTS=ON
ASAN_TARGETS = menu3d menu3d-record menu3d-unit menu3d-render menu3d-e2e menu3d-soak \
  menu3d-badlines
FUZZ_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DMENU3D_FUZZ=ON
FUZZ_DIR = $(BUILD_FUZZ)/tests/fuzz

.PHONY: soak fuzz
soak: deps-test
	cmake -S . -B $(BUILD_SOAK) $(ASAN_FLAGS) -DMENU3D_SOAK_PASSES=$(SOAK_PASSES)
	cmake --build $(BUILD_SOAK) -j $(JOBS) --target menu3d-soak
	ctest --test-dir $(BUILD_SOAK) --output-on-failure -V -L '^soak$$'

fuzz: deps-test
	cmake -S . -B $(BUILD_FUZZ) $(FUZZ_FLAGS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	cd $(FUZZ_DIR)/fuzz-work && ASAN_OPTIONS=detect_leaks=1 ../menu3d-fuzz \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=512 -timeout=10 -print_final_stats=1 \
	  -dict=$(CURDIR)/tests/fuzz/record.dict -artifact_prefix=../fuzz-artifacts/ \
	  $(FUZZ_ARGS) ../fuzz-corpus $(CURDIR)/tests/fuzz/corpus
