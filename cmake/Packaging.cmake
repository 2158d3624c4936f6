# make package: a Debian package of the Linux build, a zip of the Windows one.
set(CPACK_PACKAGE_NAME halvex)
set(CPACK_PACKAGE_VENDOR "The Halvex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts Warcraft III orders")
set(CPACK_PACKAGE_CONTACT "The Halvex developers <${HALVEX_MAIL_ADDRESS}>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
# Folders get the same permissions whatever the umask (files already do).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

if(HALVEX_BACKEND STREQUAL qt)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HALVEX_WEB_ADDRESS})
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Halvex is a small desktop utility for Warcraft III map makers. Type an
order identifier such as 851983 or an order string such as attack into its
box and press Enter or Convert: the box then holds the other form, selected
and ready to be copied to the clipboard. Identifiers may be written in
decimal or in hexadecimal with a 0x prefix.
.
halvex-orders does the same on the command line, lists and searches the
table, and annotates JASS and Lua map scripts with the names of the orders
their numbers stand for.]=])
    # The Qt runtime packages, as dpkg-shlibdeps finds them from the executable.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_HALVEX_OBJCOPY ${CMAKE_OBJCOPY})
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CPackRemoveComments.cmake)
else()
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME Halvex-${PROJECT_VERSION}-windows-x64)
endif()

include(CPack)
