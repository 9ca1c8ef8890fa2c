# Where `cmake --install` puts the program, and the Debian package made from the same tree.
# The program finds its own files beside its executable, so they all go into one folder below
# lib; a link on the PATH leads there, and the desktop's menu, the file manager's file type
# and the icon find it through the usual freedesktop places.
include(GNUInstallDirs)

# The folders an installation makes are readable by all and writable by the owner alone,
# whatever the umask of the one who builds or installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A folder of its own below lib, not the multiarch library folder: it holds the program and its
# data, not libraries.
set(KV_INSTALL_DIR lib/korvalinde)
set(KV_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)

install(TARGETS Korvalinde100 setup RUNTIME DESTINATION ${KV_INSTALL_DIR})
# A build whose libraries are shared (the tests' build) installs them beside the program, which
# looks for them in its own folder.
if(KV_SHARED)
  install(TARGETS core gui logo LIBRARY DESTINATION ${KV_INSTALL_DIR})
  set_target_properties(Korvalinde100 core gui logo PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

# What the build puts beside the program: the holiday table, the manual, the symbol
# description and the standard chamber symbols.
set(KV_BUILT_PROGRAM_DIR $<TARGET_FILE_DIR:Korvalinde100>)
install(FILES "${KV_BUILT_PROGRAM_DIR}/FeiertageNachBundesland.xml"
              "${KV_BUILT_PROGRAM_DIR}/Handbuch Korvalinde.pdf" "${KV_BUILT_PROGRAM_DIR}/Symbole.pdf"
        DESTINATION ${KV_INSTALL_DIR})
install(DIRECTORY "${KV_BUILT_PROGRAM_DIR}/Masken" DESTINATION ${KV_INSTALL_DIR})

# The access codes are the installation's settings: below /etc, where the package manager keeps
# an administrator's change over upgrades (installed below /usr, the system's /etc; below any
# other prefix, its own etc folder). The program finds them beside itself through a link. The
# place is chosen when the tree is installed, as `cmake --install --prefix` may name another
# prefix than the build's.
set(KV_CODES_NAME Zugangscodes.ini)
set(KV_CODES_PACKAGED /etc/korvalinde/${KV_CODES_NAME})
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    # Across the top folders a link is absolute, as Debian's policy asks.
    set(codes_dir /etc/korvalinde)
    set(codes_link ${KV_CODES_PACKAGED})
  else()
    set(codes_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}/korvalinde\")
    set(codes_link ../../${CMAKE_INSTALL_SYSCONFDIR}/korvalinde/${KV_CODES_NAME})
  endif()
  file(INSTALL DESTINATION \"\${codes_dir}\" TYPE FILE FILES \"${PROJECT_SOURCE_DIR}/resources/config/${KV_CODES_NAME}\")
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KV_INSTALL_DIR}/${KV_CODES_NAME}\")
  file(REMOVE \"\${link}\")
  file(CREATE_LINK \"\${codes_link}\" \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link} -> \${codes_link}\")")

# The command: a relative link, so the tree can be moved as a whole (a package's root, a
# temporary prefix). The program resolves it to the folder that holds its files.
file(RELATIVE_PATH KV_LINK_TARGET ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${KV_INSTALL_DIR}/Korvalinde100)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/korvalinde\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CHMOD \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\" DIRECTORY_PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(REMOVE \"\${link}\")
  file(CREATE_LINK \"${KV_LINK_TARGET}\" \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link} -> ${KV_LINK_TARGET}\")")

install(FILES ${KV_DESKTOP_DIR}/korvalinde.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KV_DESKTOP_DIR}/korvalinde-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME korvalinde.xml)
install(FILES ${KV_DESKTOP_DIR}/korvalinde.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
  install(FILES ${KV_DESKTOP_DIR}/korvalinde-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME korvalinde.png)
endforeach()

# What a Debian package carries besides: its copyright file, its changelog and the manual page
# of the command, compressed as Debian wants them, and the metainfo through which software
# centres list it.
set(KV_DEBIAN_SOURCE ${PROJECT_SOURCE_DIR}/resources/debian)
set(KV_DEBIAN_BUILT ${PROJECT_BINARY_DIR}/debian)
configure_file(${KV_DEBIAN_SOURCE}/changelog.in ${KV_DEBIAN_BUILT}/changelog @ONLY)
configure_file(${KV_DEBIAN_SOURCE}/korvalinde.1 ${KV_DEBIAN_BUILT}/korvalinde.1 @ONLY)
configure_file(${KV_DESKTOP_DIR}/korvalinde.metainfo.xml ${KV_DEBIAN_BUILT}/invalid.valmerik.korvalinde.metainfo.xml @ONLY)
add_custom_command(OUTPUT ${KV_DEBIAN_BUILT}/changelog.gz ${KV_DEBIAN_BUILT}/korvalinde.1.gz
  COMMAND gzip -9nkf ${KV_DEBIAN_BUILT}/changelog ${KV_DEBIAN_BUILT}/korvalinde.1
  DEPENDS ${KV_DEBIAN_BUILT}/changelog ${KV_DEBIAN_BUILT}/korvalinde.1
  VERBATIM)
add_custom_target(kv_debian_docs ALL DEPENDS ${KV_DEBIAN_BUILT}/changelog.gz ${KV_DEBIAN_BUILT}/korvalinde.1.gz)
install(FILES ${KV_DEBIAN_SOURCE}/copyright ${KV_DEBIAN_BUILT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/korvalinde)
install(FILES ${KV_DEBIAN_BUILT}/korvalinde.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KV_DEBIAN_BUILT}/invalid.valmerik.korvalinde.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package. The libraries it needs are read off the binaries; what the program loads
# without linking it is named: the fonts its windows and printouts are measured with, the
# toolkit's German texts, and the desktop's mail and file-type tools.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvalinde)
set(CPACK_PACKAGE_VERSION ${KV_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR Valmerik)
set(CPACK_PACKAGE_CONTACT "Valmerik <korvalinde@valmerik.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Daten von Lichtsignalsteuerungen planen, prüfen und übertragen")
# Debian's control file wants the lines of the long description no wider than 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Prepare, check, print and transfer the data of traffic-signal controllers.\n\
Korvalinde prepares, checks, documents and transfers the data set of a\n\
traffic-signal controller of the KSL and VTR families: signal groups, signal\n\
programs in a graphical timing-plan editor, intergreen and interlock matrices,\n\
switch programs, detectors, coordination, switching plans and lamp monitoring.\n\
It prints to paper or PDF and talks to the controller over a serial line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fontconfig")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
# A setup package that installs for all users asks for administrator rights through pkexec.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkexec")
set(CPACK_STRIP_FILES ON)
# The access codes lie at an absolute place, which only an installation into a DESTDIR keeps
# inside the package's tree.
set(CPACK_SET_DESTDIR ON)
file(WRITE ${PROJECT_BINARY_DIR}/debian/conffiles "${KV_CODES_PACKAGED}\n")
# The maintainer scripts carry an administrator's codes over from the earlier layout, which kept
# them in a plain file beside the program.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/conffiles ${KV_DEBIAN_SOURCE}/preinst
    ${KV_DEBIAN_SOURCE}/postinst ${KV_DEBIAN_SOURCE}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
