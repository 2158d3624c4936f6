# The configure step accepts the addresses it should and stops on the others.
# -D SOURCE=<project source> -D SCRATCH=<scratch folder>

set(checks ${SOURCE}/about/AddressChecks.cmake)
string(REPEAT "a" 58 label58)
string(REPEAT "a" 60 name60)

# kind, expected (ok or fails), value
set(cases
    "web|ok|https://halvex.example.org"
    "web|ok|http://halvex.example.org/"
    "web|ok|https://example.org:8080/halvex/download.html"
    "web|ok|https://${label58}.example.org/"        # 79 characters
    "web|fails|https://${label58}.example.org/x"   # 80 characters
    "web|fails|ftp://halvex.example.org/"
    "web|fails|halvex.example.org"
    "web|fails|https://"
    "web|fails|https://halvex example.org/"
    "web|fails|https://halvex.example.org/\"quoted\""
    "web|fails|https://halvex.example.org/?q=1"
    "web|fails|javascript:alert(1)"
    "web|fails|https://-halvex.example.org/"
    "mail|ok|hx@example.org"
    "mail|ok|first.last+halvex@mail.example.org"
    "mail|ok|${name60}@example.org"                # 72 characters
    "mail|fails|${name60}x@example.org"            # 73 characters
    "mail|fails|hx.example.org"
    "mail|fails|hx@example"
    "mail|fails|hx@example.org?subject=hi"
    "mail|fails|h x@example.org"
    "mail|fails|hx@-example.org"
    "mail|fails|\"hx\"@example.org")

set(failures "")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 kind)
    list(GET fields 1 expected)
    list(GET fields 2 value)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -D CHECKS=${checks} -D KIND=${kind} -D VALUE=${value}
                -P ${CMAKE_CURRENT_LIST_DIR}/CheckOneAddress.cmake
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(result EQUAL 0)
        set(outcome ok)
    else()
        set(outcome fails)
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND failures "  ${kind} address '${value}': expected ${expected}, got ${outcome}\n")
    endif()
endforeach()

# And the real configure step stops on a bad address, before anything is built.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${SCRATCH} -D BUILD_TESTING=OFF
            -D "HALVEX_MAIL_ADDRESS=not a mail address"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
file(REMOVE_RECURSE ${SCRATCH})
if(result EQUAL 0)
    string(APPEND failures "  configuring with a malformed mail address succeeded\n")
elseif(NOT error MATCHES "HALVEX_MAIL_ADDRESS must be a plain mail address")
    string(APPEND failures "  configuring with a malformed mail address failed without saying why:\n${error}\n")
endif()

if(failures)
    message(FATAL_ERROR "Address checks went wrong:\n${failures}")
endif()
