# The newest release in CHANGELOG.md is the project's version, and the
# AppStream metainfo names it with the same date.
# -D CHANGELOG=<CHANGELOG.md> -D METAINFO=<built metainfo> -D VERSION=<project version>

file(READ ${CHANGELOG} history)
if(NOT history MATCHES "\n## ([^ \n]+) \\(([0-9-]+)\\)\n")
    message(FATAL_ERROR "${CHANGELOG} has no release")
endif()
set(newest ${CMAKE_MATCH_1})
set(date ${CMAKE_MATCH_2})
if(NOT newest STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG}'s newest release is ${newest}, the project's version ${VERSION}")
endif()

file(READ ${METAINFO} metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
    message(FATAL_ERROR "${METAINFO} names no release")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL newest OR NOT CMAKE_MATCH_2 STREQUAL date)
    message(FATAL_ERROR
        "${METAINFO}'s newest release is ${CMAKE_MATCH_1} of ${CMAKE_MATCH_2}, CHANGELOG.md's ${newest} of ${date}")
endif()
