# Writes the site's service worker: the list of files it keeps, and a cache
# name that changes with the release and with any file's content, so that a
# browser that had the site before replaces its copy on the next visit.
# -D SITE=<site folder> -D FILES=<file names> -D VERSION=<release> -D TEMPLATE=<service-worker.js.in>
set(digests "")
set(names "")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${digest} ${file}\n")
    string(APPEND names "    \"${file}\",\n")
endforeach()
string(SHA256 content_hash "${digests}")
string(SUBSTRING ${content_hash} 0 16 content_hash)
set(HALVEX_CACHE_NAME "halvex-${VERSION}-${content_hash}")
string(REGEX REPLACE ",\n$" "" HALVEX_CACHED_FILES "${names}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
