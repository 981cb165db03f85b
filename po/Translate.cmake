# The desktop entry and the metainfo in every language of the catalogs,
# merged by gettext's own tools from the same .po files as the program's
# texts.

# The keys of a desktop entry whose texts go into the template: the
# program's name is its own in every language, so not Name (xgettext's
# "--keyword" alone drops its default keys). msgfmt merges whatever the
# catalogs translate.
set(SPANWRIGHT_DESKTOP_KEYS --keyword --keyword=GenericName --keyword=Comment --keyword=Keywords
    CACHE INTERNAL "")
set(SPANWRIGHT_PO_DIR "${CMAKE_CURRENT_LIST_DIR}" CACHE INTERNAL "")

# spanwright_translated_file(desktop|metainfo TEMPLATE OUTPUT): OUTPUT is
# TEMPLATE (a desktop entry or AppStream metainfo, as configured) with the
# translation of each of its texts from every catalog.
function(spanwright_translated_file kind template output)
  if(kind STREQUAL "desktop")
    set(how --desktop)
  else()
    # msgfmt finds the metainfo's ITS rules (po/its/) through GETTEXTDATADIRS.
    set(how --xml)
  endif()
  file(GLOB catalogs CONFIGURE_DEPENDS "${SPANWRIGHT_PO_DIR}/*.po")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E env "GETTEXTDATADIRS=${SPANWRIGHT_PO_DIR}"
            "${MSGFMT_PROGRAM}" ${how} "--template=${template}" -d "${SPANWRIGHT_PO_DIR}" -o "${output}"
    DEPENDS "${template}" ${catalogs} "${SPANWRIGHT_PO_DIR}/LINGUAS" "${SPANWRIGHT_PO_DIR}/its/metainfo.its"
            "${SPANWRIGHT_PO_DIR}/its/metainfo.loc"
    VERBATIM)
endfunction()
