# Fails when the committed icons differ from what their script draws.
# -D SOURCE=<app/resources> -D OUTPUT=<scratch folder> -D PYTHON=<python3>
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${PYTHON} ${SOURCE}/make_icons.py ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "make_icons.py failed")
endif()
file(GLOB drawn RELATIVE ${OUTPUT} ${OUTPUT}/*.ico ${OUTPUT}/*.png)
foreach(icon IN LISTS drawn)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${icon} ${SOURCE}/${icon} RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${icon} is not what make_icons.py draws: run it and commit the result")
    endif()
endforeach()
