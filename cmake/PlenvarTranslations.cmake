# The interface's catalogues: every translations/*.ts becomes a .qm in the
# build tree (share/plenvar/translations, where a program run from the build
# tree finds it) and is installed to <prefix>/share/plenvar/translations.
# Qt's own catalogues (qtbase_<lang>.qm) come from qt6-translations-l10n.
include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(PLENVAR_TRANSLATIONS_STAGE ${PROJECT_BINARY_DIR}/share/plenvar/translations)
file(GLOB plenvar_ts_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/*.ts)
set(plenvar_qm_files)
foreach(ts IN LISTS plenvar_ts_files)
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${PLENVAR_TRANSLATIONS_STAGE}/${name}.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PLENVAR_TRANSLATIONS_STAGE}
    COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling the catalogue ${name}" VERBATIM)
  list(APPEND plenvar_qm_files ${qm})
endforeach()
add_custom_target(plenvar_translations ALL DEPENDS ${plenvar_qm_files})
install(FILES ${plenvar_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/plenvar/translations)
