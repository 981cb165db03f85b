# cpack's script for the two Windows installers (its External generator;
# dist/windows_installer.cmake sets it up): from the staged tree in
# CPACK_TEMPORARY_DIRECTORY, the NSIS installer (dist/windows_installer.nsi)
# and the Windows Installer package (dist/windows_installer.wxs, by wixl).
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}/installers")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(name "${CPACK_SPANWRIGHT_FILE_NAME}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
list(SORT files)

# The uninstaller's lines removing exactly the staged files, then their
# folders, deepest first, each only once empty.
set(remove "")
set(folders "")
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" windows_path "${file}")
  string(APPEND remove "Delete \"$INSTDIR\\${windows_path}\"\n")
  cmake_path(GET file PARENT_PATH folder)
  while(folder)
    list(APPEND folders "${folder}")
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_path "${folder}")
  string(APPEND remove "RMDir \"$INSTDIR\\${windows_path}\"\n")
endforeach()
file(WRITE "${work}/remove_files.nsh" "${remove}")

execute_process(
  COMMAND "${CPACK_SPANWRIGHT_MAKENSIS}" -V2 -WX -INPUTCHARSET UTF8
          "-DVERSION=${CPACK_PACKAGE_VERSION}"
          "-DVERSION_MAJOR=${CPACK_PACKAGE_VERSION_MAJOR}" "-DVERSION_MINOR=${CPACK_PACKAGE_VERSION_MINOR}"
          "-DSTAGE=${stage}" "-DREMOVE_FILES=${work}/remove_files.nsh"
          "-DOUTFILE=${work}/${name}.exe" "-DICON=${CPACK_SPANWRIGHT_ICON}"
          "-DLICENSE=${CPACK_RESOURCE_FILE_LICENSE}" "-DURL=${CPACK_SPANWRIGHT_URL}"
          "-DRUNNING=${CPACK_SPANWRIGHT_APP_ID}"
          "${CPACK_SPANWRIGHT_SOURCE_DIR}/windows_installer.nsi"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed (${status})")
endif()

# The package's files but the program, which the package names itself.
list(REMOVE_ITEM files spanwright.exe)
list(JOIN files "\n" listed)
file(WRITE "${work}/files.txt" "${listed}\n")
execute_process(
  COMMAND "${CPACK_SPANWRIGHT_WIXL_HEAT}" -p "" --var var.SourceDir --directory-ref INSTALLDIR
          --component-group StagedFiles --win64
  INPUT_FILE "${work}/files.txt" OUTPUT_FILE "${work}/files.wxs" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl-heat failed (${status})")
endif()
# Product and component codes named from the version and the path, so that
# a build of the same version gives the same package.
string(UUID product NAMESPACE "${CPACK_SPANWRIGHT_UPGRADE_CODE}" NAME "product ${CPACK_PACKAGE_VERSION}" TYPE SHA1 UPPER)
string(UUID program NAMESPACE "${CPACK_SPANWRIGHT_UPGRADE_CODE}" NAME "spanwright.exe" TYPE SHA1 UPPER)
string(UUID shortcut NAMESPACE "${CPACK_SPANWRIGHT_UPGRADE_CODE}" NAME "Start menu" TYPE SHA1 UPPER)
# wixl finds files by paths relative to the folder it runs in.
file(COPY "${CPACK_SPANWRIGHT_ICON}" DESTINATION "${work}")
cmake_path(GET CPACK_SPANWRIGHT_ICON FILENAME icon)
file(RELATIVE_PATH stage_from_work "${work}" "${stage}")
execute_process(
  COMMAND "${CPACK_SPANWRIGHT_WIXL}" -a x64 -o "${work}/${name}.msi"
          -D "Version=${CPACK_PACKAGE_VERSION}" -D "ProductCode=${product}"
          -D "UpgradeCode=${CPACK_SPANWRIGHT_UPGRADE_CODE}" -D "ProgramGuid=${program}"
          -D "ShortcutGuid=${shortcut}" -D "SourceDir=${stage_from_work}" -D "Win64=yes"
          -D "Icon=${icon}" -D "Url=${CPACK_SPANWRIGHT_URL}"
          "${CPACK_SPANWRIGHT_SOURCE_DIR}/windows_installer.wxs" "${work}/files.wxs"
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl failed (${status})")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${work}/${name}.exe" "${work}/${name}.msi")
