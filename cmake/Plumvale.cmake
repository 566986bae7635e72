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
  plumvale_tests_include(${name} PRIVATE)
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

# plumvale_expose_headers(<target>): gives <target> an include root that holds only the headers
# of its own folder (and of subfolders that are not libraries of their own), under their path
# from the source root. A library sees another's headers only by linking it, so an include that
# runs against the link order fails to compile.
function(plumvale_expose_headers target)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB_RECURSE nested RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS headers)
    set(own TRUE)
    foreach(lists IN LISTS nested)
      get_filename_component(sub ${lists} DIRECTORY)
      string(FIND "${header}" "${sub}/" at)
      if(at EQUAL 0)
        set(own FALSE)
      endif()
    endforeach()
    if(own)
      get_filename_component(dir ${root}/${rel}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${rel}/${header} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The include root of the tests: the tests' own headers (fixtures, support), under "tests/".
function(plumvale_tests_include target scope)
  set(root ${CMAKE_BINARY_DIR}/include/_tests)
  if(NOT EXISTS ${root}/tests)
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${root}/tests SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
