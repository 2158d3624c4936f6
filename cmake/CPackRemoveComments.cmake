# Run by cpack on the staged files: strip leaves the compiler's .comment
# section in, which Debian removes from every program it ships.
file(GLOB_RECURSE staged LIST_DIRECTORIES FALSE "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK ${file})
        continue()
    endif()
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${CPACK_HALVEX_OBJCOPY} --remove-section=.comment ${file}
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
