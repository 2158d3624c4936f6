# Debian's standard hardening for the Linux programs: stack protector,
# FORTIFY, stack clash protection, control-flow protection, PIE and full
# RELRO. The sanitizer and fuzz builds, which never ship, turn it off.
option(HALVEX_HARDENING "Build with Debian's standard hardening flags" ON)

if(HALVEX_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL Linux AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(
        -fstack-protector-strong
        -fstack-clash-protection
        -Wformat -Werror=format-security
        # FORTIFY needs optimisation, and glibc warns without it.
        "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
        add_compile_options(-fcf-protection)
    endif()
    add_link_options(-Wl,-z,relro -Wl,-z,now)

    # Every unit's command line, for the package test: FORTIFY leaves no
    # trace in a program that has nothing for it to wrap.
    set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
