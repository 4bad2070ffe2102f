# What an installed Plenvar consists of beside its two programs, and the Debian
# package (`make package`, or `cpack -G DEB` in the build folder).
#
# The programs install themselves (src/app, src/cli). Here: the desktop entry,
# the MIME type of *.plnx, the AppStream metainfo, the icons (SVG and hicolor
# PNG sizes rendered from it at build time), the man pages and the bash
# completion of plenvar-cli.
include(GNUInstallDirs)

set(PLENVAR_SHARE_SOURCE ${PROJECT_SOURCE_DIR})
set(PLENVAR_STAGE ${PROJECT_BINARY_DIR}/share)

# Man pages carry the version of the build; Debian wants them compressed.
find_program(PLENVAR_GZIP gzip REQUIRED)
set(plenvar_share_outputs)
foreach(page plenvar.1 plenvar-cli.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${PLENVAR_STAGE}/man/${page} @ONLY)
  add_custom_command(OUTPUT ${PLENVAR_STAGE}/man/${page}.gz
    COMMAND ${PLENVAR_GZIP} -9nkf ${PLENVAR_STAGE}/man/${page}
    DEPENDS ${PLENVAR_STAGE}/man/${page}
    COMMENT "Compressing the man page ${page}" VERBATIM)
  list(APPEND plenvar_share_outputs ${PLENVAR_STAGE}/man/${page}.gz)
  install(FILES ${PLENVAR_STAGE}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence and the changelog, where Debian looks for them.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${PLENVAR_STAGE}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${PLENVAR_STAGE}/doc/changelog.gz
  COMMAND ${PLENVAR_GZIP} -9nkf ${PLENVAR_STAGE}/doc/changelog
  DEPENDS ${PLENVAR_STAGE}/doc/changelog
  COMMENT "Compressing the changelog" VERBATIM)
list(APPEND plenvar_share_outputs ${PLENVAR_STAGE}/doc/changelog.gz)
install(FILES ${PLENVAR_STAGE}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/plenvar)

install(FILES ${PROJECT_SOURCE_DIR}/completion/plenvar-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

if(PLENVAR_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/org.plenvar.Plenvar.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # The release entry carries the version of the build.
  configure_file(${PROJECT_SOURCE_DIR}/desktop/org.plenvar.Plenvar.metainfo.xml
                 ${PLENVAR_STAGE}/metainfo/org.plenvar.Plenvar.metainfo.xml @ONLY)
  install(FILES ${PLENVAR_STAGE}/metainfo/org.plenvar.Plenvar.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/desktop/plenvar-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME plenvar.xml)

  # The application icon and the file type icon: scalable, and PNG sizes.
  find_program(PLENVAR_RSVG_CONVERT rsvg-convert REQUIRED)
  set(plenvar_icons
      "apps|plenvar|${PROJECT_SOURCE_DIR}/src/app/resources/plenvar.svg"
      "mimetypes|application-x-plenvar-database|${PROJECT_SOURCE_DIR}/desktop/icons/application-x-plenvar-database.svg")
  foreach(icon IN LISTS plenvar_icons)
    string(REPLACE "|" ";" icon "${icon}")
    list(GET icon 0 context)
    list(GET icon 1 name)
    list(GET icon 2 svg)
    install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/${context} RENAME ${name}.svg)
    foreach(size 16 22 24 32 48 64 128 256)
      set(png ${PLENVAR_STAGE}/icons/${size}x${size}/${context}/${name}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PLENVAR_STAGE}/icons/${size}x${size}/${context}
        COMMAND ${PLENVAR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
        DEPENDS ${svg} VERBATIM)
      list(APPEND plenvar_share_outputs ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/${context})
    endforeach()
  endforeach()
endif()
add_custom_target(plenvar_share_files ALL DEPENDS ${plenvar_share_outputs})

# The Debian package. Library dependencies come from dpkg-shlibdeps; the SVG
# image plugin is loaded at run time, so no library names it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plenvar)
set(CPACK_PACKAGE_VENDOR "Plenvar")
set(CPACK_PACKAGE_CONTACT "Plenvar <support@plenvar.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "to-do list manager for one person or a small team")
set(CPACK_PACKAGE_DESCRIPTION
    "Plenvar keeps tasks in a tree of categories, with priorities, statuses,
due dates (fixed or recurring), time estimates, reminders, notes and links.
Tasks can be assigned to team members; each member's open tasks can be sent
by e-mail or published as a web page by FTP. One to-do list is one file
(*.plnx).

The package holds the desktop program plenvar and the command-line tool
plenvar-cli for scripts and cron jobs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://plenvar.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(PLENVAR_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring, bash-completion")
if(PLENVAR_GUI)
  # Reminder sounds play through the desktop's command-line player.
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", pulseaudio-utils | pipewire-bin | alsa-utils")
  # Qt's own catalogues translate the standard buttons and dialogs.
  string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", qt6-translations-l10n")
endif()
# libcrypto is opened at run time (src/core/LibCrypto.cpp), so dpkg-shlibdeps
# does not see it: the package that ships it is named here.
find_package(OpenSSL REQUIRED)
string(REGEX MATCH "^[0-9]+" plenvar_openssl_major "${OPENSSL_VERSION}")
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libssl${plenvar_openssl_major}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libssl${plenvar_openssl_major}")
endif()
# Debian strips the compiler's notes with the symbols; so does the package.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PlenvarStripNotes.cmake)
include(CPack)
