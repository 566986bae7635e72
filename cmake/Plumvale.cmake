# Helpers shared by every folder's CMakeLists.

# plumvale_add_subdirs(<dir>...): add each listed subfolder that has a CMakeLists.
function(plumvale_add_subdirs)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# plumvale_add_test(<name> SOURCES <files>... LIBS <targets>... LABELS <kind>
#                   [UNIT <suites>...] [ENGINE <suites>...] [INTEGRATION <suites>...])
# One GoogleTest executable on the shared test main; each test case becomes a CTest test with one
# label naming its kind: unit (no engine fixture), engine (the engine fixture) or integration (the
# loopback game server). LABELS is the kind of the executable's tests; the suites listed after
# UNIT, ENGINE or INTEGRATION are of that kind instead. The test main checks each test against its
# label when ctest runs it.
function(plumvale_add_test name)
  cmake_parse_arguments(T "" "LABELS" "SOURCES;LIBS;UNIT;ENGINE;INTEGRATION" ${ARGN})
  set(kinds unit engine integration)
  if(NOT T_LABELS IN_LIST kinds)
    message(FATAL_ERROR "plumvale_add_test(${name}): LABELS must be one of ${kinds}, not \"${T_LABELS}\"")
  endif()
  add_executable(${name} ${T_SOURCES})
  plumvale_tests_include(${name} PRIVATE)
  # PLUMVALE_SOURCE_DIR and PLUMVALE_BINARY_DIR come from plumvale_build_paths, at run time.
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_main plumvale_build_paths GTest::gmock GTest::gtest)
  set(listed "")
  foreach(kind IN LISTS kinds)
    string(TOUPPER ${kind} key)
    if(T_${key})
      set(patterns "")
      foreach(suite IN LISTS T_${key})
        # Value-parameterized suites run as <instantiation>/<suite>.
        list(APPEND patterns "${suite}.*" "*/${suite}.*")
      endforeach()
      list(APPEND listed ${patterns})
      list(JOIN patterns ":" filter)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${filter}"
        EXTRA_ARGS --plumvale_kind=${kind} PROPERTIES TIMEOUT 120 LABELS ${kind})
    endif()
  endforeach()
  set(rest "")
  if(listed)
    list(JOIN listed ":" rest)
    set(rest TEST_FILTER "-${rest}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST ${rest}
    EXTRA_ARGS --plumvale_kind=${T_LABELS} PROPERTIES TIMEOUT 120 LABELS ${T_LABELS})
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

# plumvale_dependency(<name> <shared-target> <static-archive-name> [LIBS <libs>...]): the
# interface target plumvale::<name>, which stands for <shared-target> except in executables
# whose PLUMVALE_STATIC_DEPS property is on: those link the static archive (with LIBS) instead,
# so that the dynamic loader neither maps nor relocates the shared library at start-up. Without
# the archive installed, every executable links the shared library.
function(plumvale_dependency name shared archive)
  cmake_parse_arguments(D "" "" "LIBS" ${ARGN})
  add_library(plumvale_${name} INTERFACE)
  add_library(plumvale::${name} ALIAS plumvale_${name})
  find_library(PLUMVALE_${name}_ARCHIVE NAMES ${archive})
  if(NOT PLUMVALE_${name}_ARCHIVE)
    target_link_libraries(plumvale_${name} INTERFACE ${shared})
    return()
  endif()
  add_library(plumvale_${name}_static STATIC IMPORTED)
  set_target_properties(plumvale_${name}_static PROPERTIES
    IMPORTED_LOCATION ${PLUMVALE_${name}_ARCHIVE}
    INTERFACE_INCLUDE_DIRECTORIES "$<TARGET_PROPERTY:${shared},INTERFACE_INCLUDE_DIRECTORIES>"
    INTERFACE_LINK_LIBRARIES "${D_LIBS}")
  # Evaluated for the target being linked (or compiled), not for the library that names it.
  set(static "$<BOOL:$<TARGET_PROPERTY:PLUMVALE_STATIC_DEPS>>")
  target_link_libraries(plumvale_${name} INTERFACE
    "$<$<NOT:${static}>:${shared}>" "$<${static}:plumvale_${name}_static>")
endfunction()

# plumvale_default_paths(<target> <header> <NAME>=<path>... [SOURCES <files>...]): writes <header>
# into the build tree with one "#define NAME "path"" per pair and has the target's sources (or only
# the listed ones) include it first. The checkout's paths then stay out of the compile lines, so
# only those sources miss the compiler cache in another checkout.
function(plumvale_default_paths target header)
  cmake_parse_arguments(P "" "" "SOURCES" ${ARGN})
  set(text "// Generated: default folders of this build.\n#pragma once\n")
  foreach(pair IN LISTS P_UNPARSED_ARGUMENTS)
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} name)
    math(EXPR from "${at} + 1")
    string(SUBSTRING "${pair}" ${from} -1 value)
    string(APPEND text "#define ${name} \"${value}\"\n")
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/default_paths)
  file(CONFIGURE OUTPUT ${dir}/${header} CONTENT "${text}")
  target_include_directories(${target} PRIVATE ${dir})
  if(P_SOURCES)
    set_source_files_properties(${P_SOURCES} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-include;${header}")
  else()
    target_compile_options(${target} PRIVATE -include ${header})
  endif()
endfunction()
