# CHANGELOG.md's form becomes a Debian changelog entry for entry, with the
# right weekdays; a release that holds anything but items stops the build.
# -D SOURCE=<project source> -D SCRATCH=<scratch folder>

include(${SOURCE}/docs/DebianChangelog.cmake)
file(REMOVE_RECURSE ${SCRATCH})

file(WRITE ${SCRATCH}/good.md [=[
# Changelog

Newest first.

## 2.0.0 (2028-01-09)

- A change whose text runs on, with `code`,
  over two lines.
- A second change.

## 1.0.0 (2024-02-29)

- The first release.
]=])
halvex_debian_changelog(${SCRATCH}/good.md ${SCRATCH}/good.changelog halvex "A Maker <maker@example.org>")
file(READ ${SCRATCH}/good.changelog written)
set(expected [=[
halvex (2.0.0) unstable; urgency=medium

  * A change whose text runs on, with code,
    over two lines.
  * A second change.

 -- A Maker <maker@example.org>  Sun, 9 Jan 2028 00:00:00 +0000

halvex (1.0.0) unstable; urgency=medium

  * The first release.

 -- A Maker <maker@example.org>  Thu, 29 Feb 2024 00:00:00 +0000
]=])
if(NOT written STREQUAL expected)
    message(FATAL_ERROR "Debian changelog:\n${written}\nexpected:\n${expected}")
endif()

# Bad histories stop the configure step with a message.
set(bad_cases
    "no release|# Changelog\n\nNothing yet.\n|has no release"
    "prose in a release|## 1.0.0 (2024-01-01)\n\nSome prose.\n|holds only")
foreach(case IN LISTS bad_cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 markdown)
    list(GET case 2 message)
    file(WRITE ${SCRATCH}/bad.md "${markdown}")
    file(WRITE ${SCRATCH}/bad.cmake
        "include(${SOURCE}/docs/DebianChangelog.cmake)\n"
        "halvex_debian_changelog(${SCRATCH}/bad.md ${SCRATCH}/bad.changelog halvex \"A Maker <m@example.org>\")\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -P ${SCRATCH}/bad.cmake RESULT_VARIABLE result ERROR_VARIABLE error)
    # CMake wraps its messages.
    string(REGEX REPLACE "[ \n]+" " " error "${error}")
    if(result EQUAL 0 OR NOT error MATCHES "${message}")
        message(FATAL_ERROR "${name}: expected a failure saying \"${message}\", got ${result}: ${error}")
    endif()
endforeach()
