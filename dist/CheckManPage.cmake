# Fails when man finds a fault in a manual page (PAGES, separated by commas,
# each LANGUAGE=FILE): it formats each as lintian does, and any warning
# counts, but those on lines that groff cannot break in Chinese, Japanese
# and Korean text, which has no spaces to break at.
string(REPLACE "," ";" PAGES "${PAGES}")
set(faults "")
foreach(entry IN LISTS PAGES)
  string(REGEX REPLACE "=.*" "" language "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" page "${entry}")
  if(NOT EXISTS "${page}")
    string(APPEND faults "${language}: no page ${page}\n")
    continue()
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE --unset=LANG LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=120
            "${MAN}" --warnings -E UTF-8 -l -Tutf8 -Z "${page}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(APPEND faults "${language}: man exits with ${status}\n")
  endif()
  string(REPLACE "\n" ";" lines "${errors}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*$" OR line MATCHES "^Reformatting")
      continue()
    endif()
    if(language MATCHES "^(ja|ko|zh)" AND line MATCHES "warning \\[.*\\]: (cannot adjust line|can't break line)")
      continue()
    endif()
    string(APPEND faults "${language}: ${line}\n")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "man finds faults in the manual pages:\n${faults}")
endif()
