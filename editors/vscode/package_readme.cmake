# Writes the README as the extension's page shows it. VS Code shows a
# package's pictures from https:// addresses alone, never from the package
# itself, so with no address that serves them (PICTURES off) the pictures
# are left out rather than shown as their alternative texts.
# Usage: cmake -D IN=README.md -D OUT=FILE -D PICTURES=ON|OFF -P package_readme.cmake
file(READ ${IN} text)
if(NOT PICTURES)
    string(REGEX REPLACE "\n\n *!\\[[^]\n]*\\]\\([^)\n]*\\)\n" "\n" text "${text}")
endif()
file(WRITE ${OUT} "${text}")
