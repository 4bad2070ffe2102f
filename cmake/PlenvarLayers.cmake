# Helpers shared by every layer's CMakeLists.

# plenvar_core_library(NAME SOURCES... [LINKS libs...])
# A toolkit-free library: its include directory is its own folder only.
function(plenvar_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PLENVAR_CORE_TARGETS ${name})
endfunction()

# plenvar_test(NAME SOURCES... [LINKS libs...] [GUI])
# A GoogleTest executable registered with CTest. GUI tests run offscreen.
function(plenvar_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} plenvar_testsupport GTest::gtest GTest::gmock)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE plenvar_qttestmain)
    set(env "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(env "PLENVAR_TEST=1")
  endif()
  # Passwords set by tests derive their keys at libsodium's minimum cost.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" ENVIRONMENT_MODIFICATION "PLENVAR_FAST_KDF=set:1" TIMEOUT 600)
endfunction()

# The core layers must never see the GUI toolkit: fail the configure step when a
# core target links Qt, and let a test grep the sources for Qt includes.
function(plenvar_check_core_is_toolkit_free)
  get_property(targets GLOBAL PROPERTY PLENVAR_CORE_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(libs)
      foreach(l IN LISTS libs)
        if(l MATCHES "^Qt")
          message(FATAL_ERROR "Core library ${t} links ${l}; the core must stay toolkit-free")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
