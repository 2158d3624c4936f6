# The front door: installs what is missing, then hands over to CMake's presets.
# All build logic lives in CMake.

RUN_PACKAGES := cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-dejavu-core
PACKAGE_PACKAGES := $(RUN_PACKAGES) g++-mingw-w64-x86-64-posix dpkg-dev
TEST_PACKAGES := $(PACKAGE_PACKAGES) googletest libgtest-dev python3 xvfb xdotool xclip x11-utils \
	wine64 icoutils desktop-file-utils appstream

LINUX_BUILD := build/linux

.PHONY: run test package clean

run:
	scripts/install-packages.sh $(RUN_PACKAGES)
	cmake --preset linux -DBUILD_TESTING=OFF
	cmake --build --preset linux --target halvex
	$(LINUX_BUILD)/app/halvex

test:
	scripts/install-packages.sh $(TEST_PACKAGES)
	cmake --preset linux -DBUILD_TESTING=ON
	cmake --build --preset linux
	ctest --preset linux
	cmake --preset linux-sanitize -DBUILD_TESTING=ON
	cmake --build --preset linux-sanitize
	ctest --preset linux-sanitize
	cmake --preset windows -DBUILD_TESTING=ON
	cmake --build --preset windows
	ctest --preset windows

# The Debian package and the Windows zip, in build/linux/packages and build/windows/packages.
package:
	scripts/install-packages.sh $(PACKAGE_PACKAGES)
	cmake --preset linux -DBUILD_TESTING=OFF
	cmake --build --preset linux --target package
	cmake --preset windows -DBUILD_TESTING=OFF
	cmake --build --preset windows --target package

clean:
	rm -rf build
