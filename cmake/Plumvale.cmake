# Helpers shared by every folder's CMakeLists.

# plumvale_add_subdirs(<dir>...): add each listed subfolder that has a CMakeLists.
function(plumvale_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# plumvale_add_test(<name> SOURCES <files>... LIBS <targets>... [LABELS <labels>...])
# One GoogleTest executable; each test case becomes a CTest test.
function(plumvale_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PLUMVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PLUMVALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(props TIMEOUT 120)
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()
