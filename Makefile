# The two commands of README.md: `make run` and `make test`. Both install what
# is missing first, then build.
BUILD_DIR ?= build
WERROR := $(if $(TARNWICK_WERROR),ON,OFF)

.PHONY: deps configure build run test clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/tarnwick

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2

clean:
	rm -rf $(BUILD_DIR)
