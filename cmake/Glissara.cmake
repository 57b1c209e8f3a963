# Shared build rules: warnings as errors on the project's own code, one static
# library per source folder, one test program per test source.

function(glissara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# glissara_library(NAME DEPS...): a static library of every source in the
# calling folder and its subfolders; its headers are included by path below src
# ("sync/rink/RinkData.h").
function(glissara_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  glissara_warnings(${name})
endfunction()

# glissara_tests(DEPS...): one GoogleTest program per *Test.cpp in the calling
# folder, so that one broken test source never hides the others. The folder may
# set GLISSARA_TEST_MAIN to a main that starts a full GUI application.
function(glissara_tests)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix ${folder})
  if(NOT GLISSARA_TEST_MAIN)
    set(GLISSARA_TEST_MAIN test_main)
  endif()
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    set(target test_${prefix}_${stem})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARGN} test_support ${GLISSARA_TEST_MAIN} GTest::gtest GTest::gmock)
    glissara_warnings(${target})
    gtest_discover_tests(${target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
