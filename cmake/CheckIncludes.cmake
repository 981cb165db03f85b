# The include check: every #include "folder/file.h" of the project's files
# names a header of the file's own target or of a library that the target
# links (a header of a library, one that the library links publicly). And
# the toolkits stay in their frontends: outside qt/ and win32/ no library
# includes a header of Qt, of X11 (Xlib, xcb, xkbcommon) or of Windows,
# except the core's own system layers below. Test support (testing/),
# tools (tools/) and programs other than the frontends' (tests, fuzzers,
# benchmarks, helpers) are free to.
#   cmake -D SOURCE_DIR=... -D GRAPH=.../include_graph.cmake -P CheckIncludes.cmake
# GRAPH is written at configure time by spanwright_finish_graph(); the files
# are read as they stand now. A header that no target of this configuration
# owns, but that a CMakeLists.txt of its folder names, belongs to a library
# built elsewhere (the Windows one) and is not held against anyone.
cmake_minimum_required(VERSION 3.25)

# Where the core calls Windows itself: the settings store's registry calls
# and the user's display language.
set(system_layers
  settings/registry_api.h settings/regcalls_windows.cpp
  translation/languages.cpp translation/translation.cpp)
set(free_folders "^(qt|win32|testing|tools)/")
set(qt_header "^(Q[A-Za-z0-9]+|Qt[A-Za-z0-9]+/.*|qpa/.*|private/q.*)$")
set(x11_header "^(X11|xcb|xkbcommon)/")
set(windows_header "^(windows|winuser|wingdi|winbase|winreg|winnls|commctrl|commdlg|shellapi|shlobj|objbase|ole2|oleacc|wincodec|uxtheme|dwmapi)\\.h$")

set(targets)
macro(spanwright_target name)
  cmake_parse_arguments(T "" "TYPE" "FILES;LINKS;PUBLIC" ${ARGN})
  list(APPEND targets ${name})
  set(type_${name} ${T_TYPE})
  set(files_${name} ${T_FILES})
  set(links_${name} ${T_LINKS})
  set(public_${name} ${T_PUBLIC})
  foreach(file IN LISTS T_FILES)
    string(MAKE_C_IDENTIFIER "${file}" key)
    set(owner_${key} ${name})
  endforeach()
endmacro()
include("${GRAPH}")

set(faults)
set(includes 0)
set(checked 0)
foreach(target IN LISTS targets)
  foreach(file IN LISTS files_${target})
    math(EXPR checked "${checked} + 1")
    if(NOT type_${target} STREQUAL "EXECUTABLE" AND NOT file MATCHES "${free_folders}")
      file(STRINGS "${SOURCE_DIR}/${file}" system REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      foreach(line IN LISTS system)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" name "${line}")
        string(TOLOWER "${name}" lower)
        if(name MATCHES "${qt_header}" OR name MATCHES "${x11_header}")
          list(APPEND faults "${file} (${target}) includes <${name}>: a toolkit's header outside qt/")
        elseif(lower MATCHES "${windows_header}" AND NOT file IN_LIST system_layers)
          list(APPEND faults "${file} (${target}) includes <${name}>: a Windows header outside win32/")
        endif()
      endforeach()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    cmake_path(GET file PARENT_PATH folder)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
      # Quoted includes are looked for beside the including file first.
      set(header "")
      foreach(candidate IN ITEMS "${folder}/${name}" "${name}")
        cmake_path(NORMAL_PATH candidate)
        string(REGEX REPLACE "^/" "" candidate "${candidate}")
        if(EXISTS "${SOURCE_DIR}/${candidate}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${candidate}")
          set(header "${candidate}")
          break()
        endif()
      endforeach()
      if(header STREQUAL "")
        continue()  # generated (moc) or outside the project
      endif()
      math(EXPR includes "${includes} + 1")
      string(MAKE_C_IDENTIFIER "${header}" key)
      set(owner "${owner_${key}}")
      if(owner STREQUAL "")
        cmake_path(GET header PARENT_PATH headerFolder)
        cmake_path(GET header FILENAME headerName)
        set(listed FALSE)
        if(EXISTS "${SOURCE_DIR}/${headerFolder}/CMakeLists.txt")
          file(READ "${SOURCE_DIR}/${headerFolder}/CMakeLists.txt" lists)
          string(FIND "${lists}" "${headerName}" at)
          if(at GREATER -1)
            set(listed TRUE)
          endif()
        endif()
        if(NOT listed)
          list(APPEND faults "${file} (${target}) includes ${header}, which belongs to no library")
        endif()
      elseif(owner STREQUAL target)
        # its own
      elseif(file MATCHES "\\.h$" AND NOT owner IN_LIST public_${target})
        list(APPEND faults "${file} (${target}) includes ${header} of ${owner}, which ${target} does not link publicly")
      elseif(NOT owner IN_LIST links_${target})
        list(APPEND faults "${file} (${target}) includes ${header} of ${owner}, which ${target} does not link")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH targets count)
if(checked EQUAL 0 OR includes EQUAL 0)
  message(FATAL_ERROR "include check: nothing to check in ${GRAPH}")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that the link graph does not allow:\n  ${text}")
endif()
message(STATUS "include check: ${includes} includes in ${checked} files of ${count} targets, all linked")
