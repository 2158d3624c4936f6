# The front door: installs what is missing, then hands over to CMake's presets.
# All build logic lives in CMake.

RUN_PACKAGES := cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-dejavu-core nlohmann-json3-dev
PACKAGE_PACKAGES := $(RUN_PACKAGES) g++-mingw-w64-x86-64-win32 dpkg-dev python3 emscripten
# The browser build, and what its tests drive it with.
WEB_PACKAGES := cmake ninja-build emscripten python3
WEB_TEST_PACKAGES := $(WEB_PACKAGES) googletest chromium chromium-driver python3-selenium fonts-liberation \
	imagemagick
# What code-server's install builds its native modules with, for the VS Code tests.
VSCODE_TEST_PACKAGES := build-essential python3 pkg-config libkrb5-dev
FUZZ_PACKAGES := cmake ninja-build clang libclang-rt-14-dev nlohmann-json3-dev
TEST_PACKAGES := $(PACKAGE_PACKAGES) $(FUZZ_PACKAGES) git googletest libgtest-dev python3 xvfb xdotool xclip \
	x11-utils wine64 wine64-preloader fonts-wine icoutils desktop-file-utils appstream openbox weston dbus \
	at-spi2-core gir1.2-atspi-2.0 python3-gi imagemagick groff-base lintian devscripts neovim $(WEB_TEST_PACKAGES) \
	$(VSCODE_TEST_PACKAGES)
SCREENSHOT_PACKAGES := $(PACKAGE_PACKAGES) googletest python3 xvfb xdotool x11-utils openbox weston imagemagick \
	wine64 wine64-preloader fonts-wine $(WEB_TEST_PACKAGES) $(VSCODE_TEST_PACKAGES)
# python3-websocket: bench/vscode_profile.py talks to the extension host's inspector.
BENCH_PACKAGES := $(PACKAGE_PACKAGES) libbenchmark-dev rapidjson-dev python3 xvfb xdotool x11-utils wine64 \
	wine64-preloader hyperfine time python3-websocket $(VSCODE_TEST_PACKAGES) $(WEB_TEST_PACKAGES)

FUZZ_SECONDS ?= 60
PORT ?= 8000

LINUX_BUILD := build/linux
# Where the VS Code tests install code-server: make screenshots shares it.
VSCODE_TOOLS := $(LINUX_BUILD)/tests/editors/vscode/tools

.PHONY: run web serve test test-linux package fuzz bench screenshots clean

# Halvex alone: no VS Code extension, so no Node.js or npm registry either.
run:
	scripts/install-packages.sh $(RUN_PACKAGES)
	cmake --preset linux -DBUILD_TESTING=OFF -DHALVEX_VSCODE_EXTENSION=OFF
	cmake --build --preset linux --target halvex
	$(LINUX_BUILD)/app/halvex

# The browser build: one static folder, build/web/site.
web:
	scripts/install-packages.sh $(WEB_PACKAGES)
	cmake --preset web -DBUILD_TESTING=OFF
	cmake --build --preset web

# Serves the site on this machine only (make serve PORT=n for another port).
serve: web
	@echo "Halvex is at http://127.0.0.1:$(PORT)/ (Ctrl+C ends serving)"
	python3 -m http.server --bind 127.0.0.1 --directory build/web/site $(PORT)

test: test-linux
	cmake --preset linux-sanitize -DBUILD_TESTING=ON
	cmake --build --preset linux-sanitize
	ctest --preset linux-sanitize
	cmake --preset fuzz
	cmake --build --preset fuzz
	ctest --preset fuzz
	cmake --preset windows -DBUILD_TESTING=ON -DHALVEX_VSCODE_EXTENSION=ON
	cmake --build --preset windows
	ctest --preset windows
	ctest --preset web
	python3 tests/packaging/reproducible_test.py $(CURDIR)

# The Linux suite alone, with the builds it drives: the first half of make test.
test-linux:
	scripts/install-packages.sh $(TEST_PACKAGES)
	# The site and the WebAssembly server first: the Linux suite drives the
	# page the one serves and runs the protocol tests on the other.
	cmake --preset web -DBUILD_TESTING=ON
	cmake --build --preset web
	cmake --preset lsp-wasm
	cmake --build --preset lsp-wasm
	cmake --preset linux -DBUILD_TESTING=ON -DHALVEX_VSCODE_EXTENSION=ON
	cmake --build --preset linux
	ctest --preset linux

# Fuzzes the conversion, annotate's line scan and the language server, for FUZZ_SECONDS each;
# what they find is kept in build/fuzz.
fuzz:
	scripts/install-packages.sh $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz
	@echo "Fuzzing the conversion for $(FUZZ_SECONDS) seconds (make fuzz FUZZ_SECONDS=n to change)"
	build/fuzz/tests/fuzz/convert_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 \
		build/fuzz/tests/fuzz/found tests/fuzz/corpus
	@echo "Fuzzing annotate's line scan for $(FUZZ_SECONDS) seconds"
	build/fuzz/tests/fuzz/annotate_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 \
		build/fuzz/tests/fuzz/found-annotate tests/fuzz/annotate-corpus
	@echo "Fuzzing the language server's messages and edits for $(FUZZ_SECONDS) seconds"
	build/fuzz/tests/fuzz/lsp_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 \
		build/fuzz/tests/fuzz/found-lsp tests/fuzz/lsp-corpus

# Prints figures: lookups and Convert in the process, and whole-process
# start-up and peak memory against bare windows, on Linux and under Wine;
# halvex-orders per input, and --annotate on 200 MB scripts next to cat; the
# JSON readers the language server could use, on a large script's didOpen; the
# language server opening scripts of 1, 4 and 11.4 MB and answering edits in
# the largest, the WebAssembly server's (under Node.js and in a Web Worker of
# Chromium) start, opening and answers after edits next to the native one's,
# and the VS Code extension's activation and those scripts' first problem and
# inlay hint in code-server (installed in build/bench/bench), next to two
# floor extensions and to the server alone; the
# page's start against a bare page and against the floor page (a trivial
# Emscripten program with the same controls, built with HALVEX_BENCH in
# build/web/floor-page), its first visit's bytes, and --annotate in the page
# next to halvex-orders.
# Selenium is Debian's, so Debian's python3.
bench:
	scripts/install-packages.sh $(BENCH_PACKAGES)
	# The WebAssembly server first: the bench build's extension packages carry it.
	cmake --preset lsp-wasm
	cmake --build --preset lsp-wasm
	cmake --preset bench
	cmake --build --preset bench
	QT_QPA_PLATFORM=offscreen build/bench/bench/lookup_bench
	build/bench/bench/cli_bench
	build/bench/bench/json_read_bench
	python3 bench/annotate_bench.py build/bench/cli/halvex-orders build/bench/annotate 5
	python3 bench/lsp_bench.py build/bench/cli/halvex-orders 3
	/usr/bin/python3 bench/lsp_wasm_bench.py build/bench/cli/halvex-orders build/lsp-wasm/lsp/wasm 5
	cmake --build --preset bench --target vscode_bench
	python3 bench/startup.py linux build/bench/app/halvex build/bench/bench/bare_qt_window
	cmake --preset web -DBUILD_TESTING=OFF -DHALVEX_BENCH=ON
	cmake --build --preset web
	/usr/bin/python3 bench/web_bench.py build/web/site build/web/floor-page bench/bare-page \
		build/bench/cli/halvex-orders build/bench/web
	cmake --preset windows -DBUILD_TESTING=OFF -DHALVEX_BENCH=ON
	cmake --build --preset windows
	python3 bench/startup.py wine build/windows/app/Halvex.exe build/windows/bench/BareWin32Window.exe \
		build/bench-wine

# Pictures of the real programs' windows for people, in docs/screenshots.
screenshots:
	scripts/install-packages.sh $(SCREENSHOT_PACKAGES)
	# The WebAssembly server first: the Linux build's extension packages carry it.
	cmake --preset lsp-wasm
	cmake --build --preset lsp-wasm
	cmake --preset linux -DBUILD_TESTING=OFF
	cmake --build --preset linux --target halvex
	python3 scripts/linux_screenshots.py $(LINUX_BUILD)/app/halvex docs/screenshots
	cmake --preset windows -DBUILD_TESTING=ON
	cmake --build --preset windows --target halvex HalvexDriver
	scripts/windows-screenshots.sh build/windows/app/Halvex.exe build/windows/tests/app/HalvexDriver.exe docs/screenshots
	cmake --preset web -DBUILD_TESTING=OFF
	cmake --build --preset web
	/usr/bin/python3 scripts/web_screenshots.py build/web/site docs/screenshots
	/usr/bin/python3 scripts/web_page_screenshot.py build/web/site tests/cli/samples/sample-input.j \
		docs/screenshots/web-page.png
	cmake --preset linux -DBUILD_TESTING=OFF -DHALVEX_VSCODE_EXTENSION=ON
	cmake --build --preset linux --target vscode_extension
	python3 tests/editors/vscode/install_code_server.py tests/editors/vscode/tools $(VSCODE_TOOLS)
	/usr/bin/python3 scripts/vscode_screenshots.py $(VSCODE_TOOLS) $(LINUX_BUILD)/editors/vscode/halvex-orders-*-linux-x64.vsix \
		docs/screenshots $(LINUX_BUILD)/vscode-screenshots
	/usr/bin/python3 scripts/vscode_screenshots.py $(VSCODE_TOOLS) $(LINUX_BUILD)/editors/vscode/halvex-orders-*-web.vsix \
		docs/screenshots $(LINUX_BUILD)/vscode-web-screenshots vscode-web-

# The Debian package, the Windows zip, the VS Code extension for each and the
# site's zip, in build/linux/packages, build/windows/packages and build/web/packages.
# The umask is fixed because the .deb's members carry the permissions cpack
# creates them with; CPack fixes the dates and the time zone itself.
package:
	scripts/install-packages.sh $(PACKAGE_PACKAGES)
	# The WebAssembly server first: the extension's packages carry it.
	cmake --preset lsp-wasm
	cmake --build --preset lsp-wasm
	cmake --preset linux -DBUILD_TESTING=OFF -DHALVEX_VSCODE_EXTENSION=ON
	umask 022 && cmake --build --preset linux --target package
	cmake --preset windows -DBUILD_TESTING=OFF -DHALVEX_VSCODE_EXTENSION=ON
	umask 022 && cmake --build --preset windows --target package
	scripts/install-packages.sh $(WEB_PACKAGES)
	cmake --preset web -DBUILD_TESTING=OFF
	cmake --build --preset web --target site_zip

clean:
	rm -rf build
