# Every Windows program is one self-contained .exe, with the C and C++
# runtimes linked in.
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")

# Every program that MinGW-w64 builds for Windows, the shipped ones first:
# - the runtimes linked statically, and stripped where it ships;
# - each function and datum in its own section, so that the linker keeps
#   only what is called;
# - the header claims Windows 7 (6.1), the oldest Windows the programs run on,
#   with address-space randomisation, DEP and terminal-server awareness;
# - the terminate handler is the C runtime's abort(): the verbose one of
#   libstdc++ prints the exception's demangled name to stderr, which a window
#   program does not have, and pulls in the demangler and a printf.
if(MINGW)
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(
        -static $<$<CONFIG:MinSizeRel,Release>:-s>
        -Wl,--gc-sections
        -Wl,--major-subsystem-version,6,--minor-subsystem-version,1
        -Wl,--major-os-version,6,--minor-os-version,1
        -Wl,--dynamicbase,--high-entropy-va,--nxcompat,--tsaware
        -Wl,--defsym=_ZN9__gnu_cxx27__verbose_terminate_handlerEv=abort)
endif()
