# Cubrix: the two commands a new machine needs are `make run` and `make test`.
JOBS     ?= $(shell nproc)
WERROR   ?= $(or $(CUBRIX_WERROR),OFF)
TESTS    ?= ON
ARGS     ?=
PREFIX   ?= /usr/local
CONFIGURE = cmake -S . -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCUBRIX_WERROR=$(WERROR) -DCUBRIX_TESTS=$(TESTS)

.PHONY: deps run build install package test bench test-asan test-tsan fuzz web-deps web run-web test-web clean

deps:
	@CUBRIX_TESTS=$(TESTS) ./scripts/install-deps

build/release/build.ninja: | deps
	$(CONFIGURE) -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@ln -sf build/release/compile_commands.json compile_commands.json

# Only the program and its generated assets: `make run TESTS=OFF` needs no test framework. The game
# plays against the development content server, started on a free local port and stopped after.
run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target cubrix
	./scripts/run-game ./build/release/app/cubrix $(ARGS)

# The program (stripped) in $(PREFIX)/bin, its assets in $(PREFIX)/share/cubrix, and its desktop entry,
# icons, AppStream metadata and man page where the desktop looks; the tree runs wherever it is moved.
install: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target cubrix
	cmake --install build/release --prefix $(PREFIX) --strip

# A Debian package of the same tree under /usr, in build/release/quarrydale_<version>_<arch>.deb.
package: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target cubrix
	cd build/release && cpack -G DEB

test: build
	cd build/release && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

# AddressSanitizer and UndefinedBehaviorSanitizer over the suite; only what the suite runs is built.
test-asan: deps
	$(CONFIGURE) -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCUBRIX_SANITIZE=address
	cmake --build build/asan -j $(JOBS) --target suite
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout 900

test-tsan: deps
	$(CONFIGURE) -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUBRIX_SANITIZE=thread
	cmake --build build/tsan -j $(JOBS)
	cd build/tsan && ctest --output-on-failure -j $(JOBS) --timeout 900

fuzz: deps
	CC=clang CXX=clang++ $(CONFIGURE) -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCUBRIX_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS) --target fuzzers
	@echo "Fuzz targets are in build/fuzz/fuzz/; run one with e.g. build/fuzz/fuzz/<target> -max_total_time=300 fuzz/corpus/<target>"

# The browser build. Its libraries come from Debian's source packages (built once per version into
# build/web-deps); its assets are the ones the native build generates.
web-deps:
	@./scripts/install-web-deps
	./scripts/web/build-deps build/web-deps

build/web-cmake/build.ninja: | web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCUBRIX_WEB_DEPS=$(CURDIR)/build/web-deps -DCUBRIX_WEB_SITE=$(CURDIR)/build/web

# build/web/: our page, cubrix.js, cubrix.wasm, its worker script and the packed assets (cubrix.data),
# and the platform's browser checks that test-web runs (platform_checks.html).
web: web-deps build/release/build.ninja build/web-cmake/build.ninja
	cmake --build build/release -j $(JOBS) --target cubrix_assets
	NODE_PATH=/usr/share/nodejs cmake --build build/web-cmake -j $(JOBS) --target cubrix platform_checks

# Serves build/web on 127.0.0.1:8080 with the headers the game's threads need (ARGS="--bind 0.0.0.0"
# for a phone on the same network).
run-web: web
	./scripts/web/serve $(ARGS)

# The page in headless Chromium: start menu, a new world by touch, walking, and the world after a reload.
test-web: web
	python3 tests/web/browser_test.py build/web

clean:
	rm -rf build compile_commands.json
