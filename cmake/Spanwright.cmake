# Shared build helpers.

function(spanwright_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()

# GoogleTest from the sources that Debian's googletest package installs, so
# that the native and the Windows cross build use the same.
function(spanwright_add_googletest)
  set(SPANWRIGHT_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  if(NOT EXISTS "${SPANWRIGHT_GTEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "GoogleTest sources not found in ${SPANWRIGHT_GTEST_SOURCE_DIR}: install the Debian package googletest")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory("${SPANWRIGHT_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_googletest" EXCLUDE_FROM_ALL SYSTEM)
endfunction()

# spanwright_gtest(NAME SOURCES ... LIBS ...): a GoogleTest program run by CTest.
function(spanwright_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  spanwright_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(MINGW)
    target_link_options(${name} PRIVATE -static)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
endfunction()

# spanwright_qtest(NAME SOURCES ... LIBS ...): a Qt Test program run by CTest
# on the offscreen platform.
function(spanwright_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  spanwright_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}")
endfunction()

# spanwright_fuzzer(NAME SOURCES ... LIBS ...): a libFuzzer program, built
# when SPANWRIGHT_FUZZ is on (clang only). CTest runs it for
# SPANWRIGHT_FUZZ_TIME seconds on a corpus folder of its own, under the label
# "fuzz"; the target spanwright_fuzzers builds them all. Off, the program's
# sources and libraries are still declared, so that the include check reads
# them.
function(spanwright_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY SPANWRIGHT_FUZZERS ${name})
  list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_property(GLOBAL PROPERTY SPANWRIGHT_FUZZER_${name}_SOURCES ${ARG_SOURCES})
  set_property(GLOBAL PROPERTY SPANWRIGHT_FUZZER_${name}_LIBS ${ARG_LIBS})
  if(NOT SPANWRIGHT_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SPANWRIGHT_FUZZ needs clang (libFuzzer)")
  endif()
  set(SPANWRIGHT_FUZZ_TIME "20" CACHE STRING "Seconds each fuzzer runs under CTest")
  add_executable(${name} ${ARG_SOURCES})
  spanwright_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus "${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus")
  file(MAKE_DIRECTORY "${corpus}")
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${SPANWRIGHT_FUZZ_TIME} -runs=100000000
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/ "${corpus}")
  set_tests_properties(${name} PROPERTIES LABELS fuzz)
  if(NOT TARGET spanwright_fuzzers)
    add_custom_target(spanwright_fuzzers)
  endif()
  add_dependencies(spanwright_fuzzers ${name})
endfunction()

# Every target defined in the folders of the project, depth first.
function(spanwright_project_targets out dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdir}" NORMALIZE inside)
    if(inside)
      spanwright_project_targets(more "${subdir}")
      list(APPEND targets ${more})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The project's own files among a target's sources, relative to the project
# folder ("time/time_processor.h").
function(spanwright_own_files out target)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(files)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE inside)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE generated)
    if(inside AND NOT generated)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
      list(APPEND files "${path}")
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The project's libraries in a list of link items; LINK_ONLY items (the
# private links of a static library) only when `private` is true.
function(spanwright_linked_libraries out items private)
  set(libraries)
  foreach(item IN LISTS items)
    if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
      if(NOT private)
        continue()
      endif()
      set(item "${CMAKE_MATCH_1}")
    endif()
    if(item IN_LIST SPANWRIGHT_LIBRARIES)
      list(APPEND libraries ${item})
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# Run once, after every folder is added:
# - each library of the project gets an include root of its own, a folder in
#   the build tree with links to its own headers only, under their folder's
#   name ("time/time_processor.h"); a file thus sees the headers of the
#   libraries its target links, and no library puts the source tree on the
#   include path;
# - the link graph as declared (each target's files, the libraries it links
#   and those it links publicly) is written for the include check, which
#   CTest runs as the test CheckIncludes (see cmake/CheckIncludes.cmake).
function(spanwright_finish_graph)
  spanwright_project_targets(targets "${PROJECT_SOURCE_DIR}")
  set(SPANWRIGHT_LIBRARIES)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|OBJECT|INTERFACE)_LIBRARY$")
      list(APPEND SPANWRIGHT_LIBRARIES ${target})
    endif()
  endforeach()

  set(graph "# The declared link graph, written by spanwright_finish_graph().\n")
  set(checked)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    foreach(property IN ITEMS INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(directories ${target} ${property})
      if(directories AND "${PROJECT_SOURCE_DIR}" IN_LIST directories)
        message(FATAL_ERROR "${target} puts the whole source tree on its include path; "
                            "its headers have an include root of their own")
      endif()
    endforeach()
    spanwright_own_files(files ${target})
    if(NOT files)
      continue()
    endif()
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(links)
      set(scope INTERFACE)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
      set(scope PUBLIC)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    spanwright_linked_libraries(public "${interface}" FALSE)
    spanwright_linked_libraries(linked "${links};${interface}" TRUE)
    list(REMOVE_DUPLICATES linked)

    if(target IN_LIST SPANWRIGHT_LIBRARIES)
      set(root "${PROJECT_BINARY_DIR}/include/${target}")
      file(REMOVE_RECURSE "${root}")
      foreach(file IN LISTS files)
        if(file MATCHES "\\.h$")
          cmake_path(GET file PARENT_PATH folder)
          file(MAKE_DIRECTORY "${root}/${folder}")
          file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${file}" "${root}/${file}" COPY_ON_ERROR SYMBOLIC)
        endif()
      endforeach()
      target_include_directories(${target} ${scope} "${root}")
    endif()
    string(APPEND graph "spanwright_target(${target} TYPE ${type} FILES ${files} LINKS ${linked} PUBLIC ${public})\n")
    list(APPEND checked ${target})
  endforeach()

  # Fuzzers not built here, as declared.
  get_property(fuzzers GLOBAL PROPERTY SPANWRIGHT_FUZZERS)
  foreach(fuzzer IN LISTS fuzzers)
    if(NOT TARGET ${fuzzer})
      get_property(sources GLOBAL PROPERTY SPANWRIGHT_FUZZER_${fuzzer}_SOURCES)
      get_property(libs GLOBAL PROPERTY SPANWRIGHT_FUZZER_${fuzzer}_LIBS)
      list(TRANSFORM sources REPLACE "^${PROJECT_SOURCE_DIR}/" "")
      spanwright_linked_libraries(linked "${libs}" TRUE)
      string(APPEND graph "spanwright_target(${fuzzer} TYPE EXECUTABLE FILES ${sources} LINKS ${linked} PUBLIC)\n")
    endif()
  endforeach()

  file(WRITE "${PROJECT_BINARY_DIR}/include_graph.cmake" "${graph}")
  if(BUILD_TESTING)
    add_test(NAME CheckIncludes
      COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
              -D "GRAPH=${PROJECT_BINARY_DIR}/include_graph.cmake"
              -P "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake")
  endif()
endfunction()
