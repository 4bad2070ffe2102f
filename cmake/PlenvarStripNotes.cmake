# Run by CPack after the files are staged: the programs lose the sections that
# only name the compiler (.comment) and the build (.note.gnu.build-id stays:
# debuggers find symbols by it).
file(GLOB_RECURSE plenvar_staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS plenvar_staged)
  if(file MATCHES "/bin/[^/]+$" OR file MATCHES "/libexec/plenvar/[^/]+$")
    execute_process(COMMAND strip --remove-section=.comment "${file}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "Cannot strip ${file}")
    endif()
  endif()
endforeach()
