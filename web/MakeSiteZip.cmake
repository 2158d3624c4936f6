# Packs the site into a zip whose bytes depend on the files alone: members in
# sorted order under one folder, each readable by all and writable by its
# owner, dated EPOCH (the last commit's time) as a UTC calendar time.
# -D SITE=<site folder> -D FILES=<file names> -D FOLDER=<folder in the zip> -D ZIP=<zip> -D EPOCH=<seconds>
get_filename_component(packages ${ZIP} DIRECTORY)
set(staging ${packages}/${FOLDER})
file(REMOVE_RECURSE ${staging})
file(MAKE_DIRECTORY ${staging})
list(SORT FILES)
set(members "")
foreach(file IN LISTS FILES)
    file(COPY ${SITE}/${file} DESTINATION ${staging}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND members ${FOLDER}/${file})
endforeach()
if(EPOCH STREQUAL "")
    set(mtime "")
else()
    set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S GMT" UTC)
    set(mtime "--mtime=${date}")
endif()
file(REMOVE ${ZIP})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${mtime} -- ${members}
    WORKING_DIRECTORY ${packages}
    RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${staging})
if(failed)
    message(FATAL_ERROR "Packing ${ZIP} failed")
endif()
