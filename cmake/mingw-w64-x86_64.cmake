# Cross-builds the Windows programs with Debian's MinGW-w64, the win32 thread
# flavour: the programs have one thread each, and this flavour's runtime needs
# no winpthread, so none of it is linked in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every Windows program of the project gets these, the shipped ones first:
# - each function and datum in its own section, so that the linker keeps
#   only what is called;
# - the header claims Windows 7 (6.1), the oldest Windows the programs run on,
#   with address-space randomisation, DEP and terminal-server awareness;
# - the terminate handler is the C runtime's abort(): the verbose one of
#   libstdc++ prints the exception's demangled name to stderr, which a window
#   program does not have, and pulls in the demangler and a printf.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
string(JOIN " " CMAKE_EXE_LINKER_FLAGS_INIT
    -Wl,--gc-sections
    -Wl,--major-subsystem-version,6,--minor-subsystem-version,1
    -Wl,--major-os-version,6,--minor-os-version,1
    -Wl,--dynamicbase,--high-entropy-va,--nxcompat,--tsaware
    -Wl,--defsym=_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort)
