# A thin layer over CMake's presets (CMakePresets.json names every build tree).
#   make run          build and run the demo (headless: record it to an animation)
#   make test         build everything, both platforms, and run every test
#   make package      the Debian package, out/menu3d_VERSION_amd64.deb
#   make package-win  the Windows download, out/menu3d-VERSION-win64.zip
BUILD      ?= build
BUILD_WIN  ?= build-win
BUILD_WEB  ?= build-web
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_SOAK ?= build-soak
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all run test build build-win web serve-web deps-run deps-test images clean bench bench-web soak fuzz \
  package package-win

all: build

deps-run:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

build:
	cmake --preset default -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-win:
	cmake --preset win -B $(BUILD_WIN)
	cmake --build $(BUILD_WIN) -j $(JOBS)

# The demo as a page: $(BUILD_WEB)/site is the whole site (docs/web.md);
# make serve-web serves it on 127.0.0.1, or on WEB_ADDRESS (0.0.0.0 for
# every address, so that a phone on the same network can open it).
WEB_PORT ?= 8000
WEB_ADDRESS ?= 127.0.0.1
web:
	@tools/install-deps.sh web
	cmake --preset web -B $(BUILD_WEB)
	cmake --build $(BUILD_WEB) -j $(JOBS)
	@echo "menu3d: built the site in $(BUILD_WEB)/site; serve it with 'make serve-web'" \
	  "(or any static web server) and open http://127.0.0.1:$(WEB_PORT)/"

serve-web: web
	@case "$(WEB_ADDRESS)" in 127.0.0.1|localhost|::1) ;; *) echo "menu3d: warning: served on" \
	  "$(WEB_ADDRESS), not this machine alone: other machines can open the page, but browsers run" \
	  "its service worker (install, offline) only over HTTPS or on localhost" >&2 ;; esac
	@echo "menu3d: serving $(BUILD_WEB)/site at http://$(WEB_ADDRESS):$(WEB_PORT)/ (Ctrl+C stops)"
	@cd $(BUILD_WEB)/site && python3 -m http.server --bind $(WEB_ADDRESS) $(WEB_PORT)

# The window where there is a display, else a headless recording; never a
# success when nothing was shown or recorded. Options: RUN_ARGS="--zoom 2".
# Builds the two programs it runs, its output kept in $(BUILD)/make-run.log.
RUN_LOG = $(abspath $(BUILD))/make-run.log
run: deps-run
	@mkdir -p $(BUILD) && { cmake --preset default -B $(BUILD) -DMENU3D_TESTS=OFF $(CMAKE_FLAGS) && \
	  cmake --build $(BUILD) -j $(JOBS) --target menu3d menu3d-record; } >$(RUN_LOG) 2>&1 || \
	  { tail -n 25 $(RUN_LOG) >&2; echo "menu3d: the build failed; its whole output is in $(RUN_LOG)" >&2; exit 1; }
	@tools/run-demo.sh $(BUILD) $(RUN_ARGS)

# The sanitized build runs the groups whose programs it builds.
ASAN_TARGETS = menu3d menu3d-record menu3d-unit menu3d-render menu3d-e2e menu3d-soak \
  menu3d-badlines

test: deps-test
	@$(MAKE) --no-print-directory build CMAKE_FLAGS="-DMENU3D_WERROR=ON -DMENU3D_TESTS=ON $(CMAKE_FLAGS)"
	@$(MAKE) --no-print-directory build-win
	ctest --preset default --test-dir $(BUILD) -j $(JOBS)
	cmake --preset asan -B $(BUILD_ASAN)
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target $(ASAN_TARGETS)
	ctest --preset asan --test-dir $(BUILD_ASAN) -j $(JOBS)
	cmake --preset fuzz -B $(BUILD_FUZZ)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	ctest --preset fuzz --test-dir $(BUILD_FUZZ)

# Benchmarks beside their baselines; they report and never fail. The table
# is printed and kept in $(BUILD)/bench.md. Options: BENCH_ARGS="--quick".
bench: deps-test
	cmake --preset default -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target menu3d-bench menu3d-bench-anim
	./$(BUILD)/bench/menu3d-bench --out $(BUILD)/bench.md $(BENCH_ARGS)
	./$(BUILD)/bench/menu3d-bench-anim --out $(BUILD)/bench.md
	@$(MAKE) --no-print-directory bench-web

# The page's cost of input: a storm of keys and taps beside rest, on the
# page and on a control page (bench/web_storm.js), kept in
# $(BUILD_WEB)/bench-web.md. Options: WEB_BENCH_ARGS="--pairs 10".
bench-web: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node bench/web_storm.js $(BUILD_WEB)/site --out $(BUILD_WEB)/bench-web.md $(WEB_BENCH_ARGS)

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

# Hardening (see docs/hardening.md): the long soak and a longer fuzz run.
SOAK_PASSES ?= 1000000
FUZZ_SECONDS ?= 600
FUZZ_DIR = $(BUILD_FUZZ)/tests/fuzz

soak: deps-test
	cmake --preset soak -B $(BUILD_SOAK) -DMENU3D_SOAK_PASSES=$(SOAK_PASSES)
	cmake --build $(BUILD_SOAK) -j $(JOBS) --target menu3d-soak
	ctest --preset soak --test-dir $(BUILD_SOAK)

fuzz: deps-test
	cmake --preset fuzz -B $(BUILD_FUZZ)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	cd $(FUZZ_DIR)/fuzz-work && ASAN_OPTIONS=detect_leaks=1 ../menu3d-fuzz \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=512 -timeout=10 -print_final_stats=1 \
	  -dict=$(CURDIR)/tests/fuzz/record.dict -artifact_prefix=../fuzz-artifacts/ \
	  $(FUZZ_ARGS) ../fuzz-corpus $(CURDIR)/tests/fuzz/corpus
