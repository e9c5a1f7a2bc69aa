# The Debian package (`make package`): the program, the manual page compressed
# the way Debian keeps them, and the README, all under /usr.

configure_file(doc/changelog.in changelog @ONLY)
set(VEXONODE_MANUAL_GZ ${CMAKE_CURRENT_BINARY_DIR}/vexonode.1.gz)
set(VEXONODE_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
foreach(page vexonode.1 changelog)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz
                     COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_CURRENT_BINARY_DIR}/${page}
                             ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz
                     DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${page}
                     VERBATIM)
endforeach()
add_custom_target(vexonode_package_docs ALL DEPENDS ${VEXONODE_MANUAL_GZ} ${VEXONODE_CHANGELOG_GZ})
# Only the package takes these; a plain install keeps the page as written.
install(FILES ${VEXONODE_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES ${VEXONODE_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexonode)
set(CPACK_PACKAGE_VENDOR "VEXO-NODE developers")
set(CPACK_PACKAGE_CONTACT "VEXO-NODE developers <maintainers@vexonode.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "node number application for a new VEXO-Net bulletin board")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "VEXO-NODE asks the sysop of a new bulletin board system about it in framed
text-mode windows, menus and edited answer lines on an 80x25 screen, and
writes VEXONODE.TXT: a letter to the network coordinator that ends in the
system's nodelist line. It runs in any terminal of at least 80x25, also
over SSH, and in batch mode with its keys from a file.")
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The warning tune's tones need ALSA's library; without it the tune is the bell.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libasound2 | libasound2t64")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Program Debian)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)
include(CPack)
