# Every target of the project links halvex_warnings: warnings are errors in
# every build, so a warning never reaches main.
add_library(halvex_warnings INTERFACE)
if(MSVC)
    target_compile_options(halvex_warnings INTERFACE /W4 /WX)
else()
    target_compile_options(halvex_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
endif()
