# The About window's addresses are build settings; these checks keep them to
# what the window can hand to the shell: a plain HTTP or HTTPS address of at
# most 79 characters, and a mail address of at most 72, so that "mailto:" and
# it make at most 79. Neither may hold anything that would need quoting.

function(halvex_check_web_address value)
    string(LENGTH "${value}" length)
    if(length GREATER 79)
        message(FATAL_ERROR "HALVEX_WEB_ADDRESS is ${length} characters long; at most 79 are allowed: ${value}")
    endif()
    set(host "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*")
    set(path "(/[A-Za-z0-9._~!$&()*+,;=:@%/-]*)?")
    if(NOT value MATCHES "^https?://${host}(:[0-9]+)?${path}$")
        message(FATAL_ERROR "HALVEX_WEB_ADDRESS must be an http:// or https:// address of a host, "
                            "with an optional port and path and no quotes, spaces, query or fragment: ${value}")
    endif()
endfunction()

function(halvex_check_mail_address value)
    string(LENGTH "${value}" length)
    if(length GREATER 72)
        message(FATAL_ERROR "HALVEX_MAIL_ADDRESS is ${length} characters long; at most 72 are allowed: ${value}")
    endif()
    if(NOT value MATCHES "^[A-Za-z0-9._%+-]+@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+$")
        message(FATAL_ERROR "HALVEX_MAIL_ADDRESS must be a plain mail address such as name@example.org: ${value}")
    endif()
endfunction()
