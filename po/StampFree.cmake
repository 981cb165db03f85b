# Copies a template without its creation date, so that a template made
# again from the same sources is the same file.
file(READ "${IN}" text)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
file(WRITE "${OUT}" "${text}")
