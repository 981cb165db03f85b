# Fails when two templates differ in anything but their source references
# ("#:" lines): the texts, their notes and flags. A line moved in a source
# file needs no new template; a text added, changed or removed does.
foreach(which IN ITEMS A B)
  file(STRINGS "${${which}}" lines ENCODING UTF-8)
  list(FILTER lines EXCLUDE REGEX "^#:")
  set(${which}_lines "${lines}")
endforeach()
if(NOT A_lines STREQUAL B_lines)
  message(FATAL_ERROR "${B} is not the template the sources make (${A}): "
                      "build the target spanwright-update-po and translate what it marks")
endif()
