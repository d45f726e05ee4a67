# Front door of the project: each target installs and configures what it needs.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build test demo bench bindings tsan asan clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	@start=$$(date +%s); cmake --build $(BUILD) -j $(JOBS) || exit 1; \
	  echo "build: $$(( $$(date +%s) - start ))s wall time"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

demo: build
	@bash scripts/run-demo.sh $(BUILD)

bench: build
	$(BUILD)/bench/kite_bench

# Rewrites the generated Lua bindings in kite/scripting/lua-bindings/generated/ from their
# descriptions; commit the result with the description.
bindings:
	python3 tools/bindgen/bindgen.py --all kite/scripting/lua-bindings/descriptions \
	  kite/scripting/lua-bindings/generated

# Thread- and address-sanitized builds of the test suite, in their own build folders.
tsan:
	$(MAKE) test BUILD=build-tsan CMAKE_FLAGS="-DKITE_SANITIZE=thread"

asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DKITE_SANITIZE=address"

clean:
	rm -rf build build-tsan build-asan
