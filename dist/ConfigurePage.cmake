# Fills the project's version into a translated manual page, as
# configure_file does for the English one: IN is the page po4a made from
# spanwright.1.in, OUT the page installed. A catalog that lost the version's
# place would make a page without the version, so that stops the build.
string(CONCAT place "@" "PROJECT_VERSION" "@")
file(READ "${IN}" text)
string(FIND "${text}" "${place}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${IN} does not name the version: its catalog must keep \"${place}\" as it is")
endif()
configure_file("${IN}" "${OUT}" @ONLY)
