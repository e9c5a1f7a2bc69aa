# The Debian package (`make package`): the program, the manual page compressed
# the way Debian keeps them, the copyright file, the README, the SSH session
# example and the bash completion, all under /usr.

configure_file(doc/changelog.in changelog @ONLY)
# Only the package takes these. They are made while its files are staged, not
# in every build, and a plain install keeps the page as written.
install(FILES doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Debian EXCLUDE_FROM_ALL)
install(FILES doc/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vexonode
        COMPONENT Debian EXCLUDE_FROM_ALL)
install(CODE "
  set(staged \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  foreach(page \"${CMAKE_CURRENT_BINARY_DIR}/vexonode.1:${CMAKE_INSTALL_MANDIR}/man1\"
               \"${CMAKE_CURRENT_BINARY_DIR}/changelog:${CMAKE_INSTALL_DOCDIR}\")
    string(REPLACE \":\" \";\" page \"\${page}\")
    list(GET page 0 source)
    list(GET page 1 directory)
    get_filename_component(name \"\${source}\" NAME)
    file(MAKE_DIRECTORY \"\${staged}/\${directory}\")
    execute_process(COMMAND gzip -9n -c \"\${source}\" OUTPUT_FILE \"\${staged}/\${directory}/\${name}.gz\"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"gzip could not compress \${source}\")
    endif()
  endforeach()
  # Debian's own packages carry no compiler notes: strip them as dh_strip does.
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                          \"\${staged}/${CMAKE_INSTALL_BINDIR}/vexonode\" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"objcopy could not strip the program's notes\")
  endif()
" COMPONENT Debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexonode)
set(CPACK_PACKAGE_VENDOR "VEXO-NODE developers")
set(CPACK_PACKAGE_CONTACT "VEXO-NODE developers <maintainers@vexonode.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "node number application for a new VEXO-Net bulletin board")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "VEXO-NODE asks the sysop of a new bulletin board system about it in framed
text-mode windows, menus and edited answer lines on an 80x25 screen, and
writes VEXONODE.TXT: a letter to the network coordinator that ends in the
system's nodelist line. It runs in any terminal of at least 80x24, also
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
