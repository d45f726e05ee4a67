# Front door of the project: each target installs and configures what it needs.
BUILD ?= build
# Compiler jobs at once, one per core unless set: `make demo JOBS=2`.
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
# How long `make fuzz` runs each fuzz program, and how many run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 2
CLANG_FLAGS  = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
# The compiler cache sees paths relative to the clone and leaves its folder out of the hash, so a
# second clone in another folder (and CI's fresh one) builds from what the first one cached. The
# build's compiler launcher carries the same settings, so `ninja` or `cmake --build` run by hand in
# a build folder share the cache too.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
CCACHE_LAUNCHER = env;CCACHE_BASEDIR=$(CURDIR);CCACHE_NOHASHDIR=true;ccache

.PHONY: deps configure build test demo install bench bunnymark bench-peers bindings tsan asan clean
.PHONY: build-clang build-luajit luajit-player fuzz

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE_LAUNCHER)" "-DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE_LAUNCHER)" \
	  $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

# $(call timed_build[,CMAKE_BUILD_ARGS]) builds and prints the wall time it took.
timed_build = @start=$$(date +%s); cmake --build $(BUILD) -j $(JOBS) $(1) || exit 1; \
	  echo "build: $$(( $$(date +%s) - start ))s wall time"

build: configure
	$(call timed_build)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Builds only what the demo plays (the player, its engine and the sample games' compiled scripts),
# not the tests or benchmarks, plays it and says where the player is.
DEMO_TARGETS = kite-player kite_samples

demo: configure
	$(call timed_build,--target $(DEMO_TARGETS))
	@bash scripts/run-demo.sh $(BUILD)

# Builds the player and installs it as $(PREFIX)/bin/kite-player (`sudo make install`, or
# `make install PREFIX=~/.local` for one user).
PREFIX ?= /usr/local

install: configure
	$(call timed_build,--target kite-player)
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	$(BUILD)/bench/kite_bench

# Sprites moved from Lua each frame, at several counts and sizes: prints a table of frame times
# (beside LÖVE's when it is installed and a display is there).
bunnymark: build
	@bash scripts/bunnymark.sh $(BUILD)

# Sprites, particles, physics, text and models side by side with LÖVE's programs in PEERS
# (installing LÖVE when it is missing), under one display, alternating runs; LÖVE runs as shipped
# and with kite's allocator policy, kite in its default build and on LuaJIT: medians of frame time,
# main-thread and raster-thread CPU time and page faults per frame, and kite / LÖVE against both.
# PIN=6,7 runs every engine on those cores.
PEERS ?= ../shared/bench
bench-peers: build luajit-player
	@PEERS=$(PEERS) bash scripts/bench-peers.sh $(BUILD) build-luajit

# The player and sample games built on LuaJIT, in build-luajit, for bench-peers.
luajit-player:
	$(MAKE) configure BUILD=build-luajit CMAKE_FLAGS="-DKITE_LUA=luajit"
	cmake --build build-luajit -j $(JOBS) --target $(DEMO_TARGETS)

# Rewrites the generated Lua bindings in kite/scripting/lua-bindings/generated/ and
# app/lua-bindings/generated/, and the Lua API reference in docs/api/, from their descriptions;
# commit the result with the description.
bindings:
	python3 tools/bindgen/bindgen.py --all kite/scripting/lua-bindings/descriptions \
	  kite/scripting/lua-bindings/generated
	python3 tools/bindgen/bindgen.py --all app/lua-bindings/descriptions app/lua-bindings/generated
	python3 tools/bindgen/apidocs.py docs/api kite/scripting/lua-bindings/descriptions \
	  app/lua-bindings/descriptions

# Thread- and address-sanitized builds of the test suite, in their own build folders.
tsan:
	$(MAKE) test BUILD=build-tsan CMAKE_FLAGS="-DKITE_SANITIZE=thread"

# asan adds UndefinedBehaviorSanitizer and plays the demo too, whatever the suite gave, with the
# suite's settings (tests/CMakeLists.txt); any report fails the run.
asan:
	@status=0; \
	  $(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DKITE_SANITIZE=address,undefined" || status=1; \
	  LP_NUM_THREADS=0 ASAN_OPTIONS=intercept_tls_get_addr=0 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
	    $(MAKE) demo BUILD=build-asan || status=1; \
	  exit $$status

# The suite built with clang instead of the default compiler.
build-clang:
	$(MAKE) test BUILD=build-clang CMAKE_FLAGS="$(CLANG_FLAGS)"

# The suite on LuaJIT 2.1 instead of Lua 5.1: the player, tests and sample games read chunks
# compiled by `luajit -b`, and the sample games' folders are in build-luajit/samples.
build-luajit:
	$(MAKE) test BUILD=build-luajit CMAKE_FLAGS="-DKITE_LUA=luajit"

# The libFuzzer programs of fuzz/, built with clang under ASan and UBSan, each run for FUZZ_SECONDS
# from its seeds; a crash, a leak or a timeout fails the run.
fuzz:
	$(MAKE) configure BUILD=build-fuzz CMAKE_FLAGS="$(CLANG_FLAGS) -DKITE_FUZZ=ON \
	  -DKITE_SANITIZE=address,undefined -DKITE_BUILD_TESTS=OFF -DKITE_BUILD_BENCH=OFF"
	cmake --build build-fuzz -j $(JOBS) --target kite_fuzz
	bash fuzz/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build build-tsan build-asan build-clang build-luajit build-fuzz
