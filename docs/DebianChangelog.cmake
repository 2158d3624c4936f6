# Debian reads a native package's changelog.gz as a Debian changelog, so the
# release history in CHANGELOG.md is written out in that format: each
# "## VERSION (YYYY-MM-DD)" heading becomes an entry, each "- " item (with
# its indented continuation lines) one of its changes, without Markdown's
# backticks.

# The RFC 5322 date that a Debian changelog gives for midnight UTC of the
# day year-month-day.
function(halvex_changelog_date year month day out)
    # Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's
    # days_from_civil).
    if(month GREATER 2)
        set(y ${year})
        math(EXPR mp "${month} - 3")
    else()
        math(EXPR y "${year} - 1")
        math(EXPR mp "${month} + 9")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${day} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")

    math(EXPR weekday "(${days} + 4) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Writes markdown's history to output as a Debian changelog of package,
# signed by maintainer ("Name <address>").
function(halvex_debian_changelog markdown output package maintainer)
    file(STRINGS ${markdown} lines)
    set(text "")
    set(in_entry FALSE)
    foreach(line IN LISTS lines)
        string(REPLACE "`" "" line "${line}")
        if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
            set(version ${CMAKE_MATCH_1})
            set(year ${CMAKE_MATCH_2})
            set(month ${CMAKE_MATCH_3})
            set(day ${CMAKE_MATCH_4})
            # Leading zeros would read as octal in math().
            string(REGEX REPLACE "^0" "" month ${month})
            string(REGEX REPLACE "^0" "" day ${day})
            if(in_entry)
                string(APPEND text "\n -- ${maintainer}  ${date}\n\n")
            endif()
            halvex_changelog_date(${year} ${month} ${day} date)
            string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
            set(in_entry TRUE)
        elseif(in_entry AND line MATCHES "^- (.*)$")
            string(APPEND text "  * ${CMAKE_MATCH_1}\n")
        elseif(in_entry AND line MATCHES "^  +(.*)$")
            string(APPEND text "    ${CMAKE_MATCH_1}\n")
        elseif(in_entry AND NOT line STREQUAL "")
            message(FATAL_ERROR "${markdown}: a release holds only \"- \" items: ${line}")
        endif()
    endforeach()
    if(NOT in_entry)
        message(FATAL_ERROR "${markdown} has no release (\"## VERSION (YYYY-MM-DD)\")")
    endif()
    string(APPEND text "\n -- ${maintainer}  ${date}\n")
    file(WRITE ${output} "${text}")
endfunction()
