# Writes OUTPUT: Emscripten's glue (GLUE), then the script a host takes
# (SHARED, where given), then the host's code (HOST), one script that needs
# no other.
file(READ ${GLUE} glue)
set(shared "")
if(SHARED)
    file(READ ${SHARED} shared)
endif()
file(READ ${HOST} host)
file(WRITE ${OUTPUT} "${glue}${shared}${host}")
