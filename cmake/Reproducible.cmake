# The same source gives the same bytes, whatever folder, time, time zone or
# umask it is built in.

# Every time stamp that reaches a program or a package is the last commit's,
# unless the builder sets SOURCE_DATE_EPOCH.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(HALVEX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    if(GIT_EXECUTABLE)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE HALVEX_SOURCE_DATE_EPOCH
            OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
endif()
if(NOT HALVEX_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(STATUS "No SOURCE_DATE_EPOCH and no commit to take it from: packages carry the time they are made")
    unset(HALVEX_SOURCE_DATE_EPOCH)
endif()

# No absolute folder names in debug data, file macros or, through them, the
# GNU build-id. The build folder is mapped last, so that it wins where it lies
# inside the source folder.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(
        "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
        "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
endif()

# Windows: no link time in the PE header (and so none in its checksum).
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp)
endif()

if(DEFINED HALVEX_SOURCE_DATE_EPOCH)
    # Tools that build steps run, such as Qt's resource compiler, which would
    # otherwise record each file's modification time.
    set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
        "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${HALVEX_SOURCE_DATE_EPOCH}")
endif()
