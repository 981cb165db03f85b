# cmake -D LICENSE=... -D COPYRIGHT=... -P CheckCopyright.cmake
# Fails unless the copyright file's Expat licence text is LICENSE's text
# after its copyright line, in the copyright format's form: each line
# indented by a space, blank lines written as ".".
file(READ "${LICENSE}" license)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
set(want "License: Expat\n ${license}\n")

file(READ "${COPYRIGHT}" copyright)
string(FIND "${copyright}" "\n\nLicense: Expat\n" at REVERSE)
if(at LESS 0)
  message(FATAL_ERROR "${COPYRIGHT} has no stand-alone Expat licence paragraph")
endif()
math(EXPR at "${at} + 2")
string(SUBSTRING "${copyright}" ${at} -1 have)
if(NOT have STREQUAL want)
  message(FATAL_ERROR "The licence text in ${COPYRIGHT} is not LICENSE's; it should read:\n${want}")
endif()
message(STATUS "debian/copyright carries LICENSE's text")
