# make package: a Debian package of the Linux build, a zip of the Windows one.
set(CPACK_PACKAGE_NAME halvex)
set(CPACK_PACKAGE_VENDOR "The Halvex developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts Warcraft III orders")
set(CPACK_PACKAGE_CONTACT "The Halvex developers <${HALVEX_MAIL_ADDRESS}>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(HALVEX_BACKEND STREQUAL qt)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HALVEX_WEB_ADDRESS})
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Converts an order identifier such as 851983 to its order string such as attack, and back.")
    # The Qt runtime packages, as dpkg-shlibdeps finds them from the executable.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME Halvex-${PROJECT_VERSION}-windows-x64)
endif()

include(CPack)
