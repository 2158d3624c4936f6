# Writes OUTPUT: Emscripten's glue (GLUE), then a host's code (HOST), one
# script that needs no other.
file(READ ${GLUE} glue)
file(READ ${HOST} host)
file(WRITE ${OUTPUT} "${glue}${host}")
