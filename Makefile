# The two commands of README.md: `make run` and `make test`. Both install what
# is missing first, then build: `make run` the program alone, `make test` the test programs too.
BUILD_DIR ?= build
WERROR := $(if $(TARNWICK_WERROR),ON,OFF)

.PHONY: deps configure build build-tests run test clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) --target tarnwick

build-tests: configure
	cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/tarnwick

test: build-tests
	cd $(BUILD_DIR) && ctest --output-on-failure -j2

clean:
	rm -rf $(BUILD_DIR)

# Windows: cross-built with MinGW-w64 against a Qt for MinGW (scripts/find-mingw-qt.sh says
# where it comes from), tested under Wine.
WINDOWS_BUILD_DIR ?= build-windows

.PHONY: windows-deps windows test-windows package-windows

windows-deps:
	bash scripts/install-deps.sh windows

windows: windows-deps
	bash scripts/build-windows.sh $(WINDOWS_BUILD_DIR)

# The test programs under Wine, then the installer made from the build, installed and taken
# away again under Wine.
test-windows: package-windows
	bash scripts/test-windows.sh $(WINDOWS_BUILD_DIR)
	bash scripts/test-windows-installer.sh $(WINDOWS_BUILD_DIR)

# The deployment folder, the portable ZIP and the installer, under $(WINDOWS_BUILD_DIR)/dist.
package-windows: windows
	bash scripts/package-windows.sh $(WINDOWS_BUILD_DIR)

# Debian: tarnwick_<version>_amd64.deb from a Release build of its own, checked with lintian,
# appstreamcli and desktop-file-validate; its test installs it with apt here, starts it and
# removes it again (as root, else through sudo).
PACKAGE_BUILD_DIR ?= build-package

.PHONY: package-deps package-linux test-package-linux

package-deps:
	bash scripts/install-deps.sh package

package-linux: package-deps
	bash scripts/package-linux.sh $(PACKAGE_BUILD_DIR)

test-package-linux: package-linux
	bash tests/check-package-linux.sh $(PACKAGE_BUILD_DIR)/tarnwick_*.deb
