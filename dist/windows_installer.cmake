# The Windows installer: `cpack` in build/windows makes
# Spanwright-<version>-win64.exe with NSIS (64-bit, Unicode). It installs
# the program to Program Files, adds a Start menu shortcut and an
# uninstaller, and registers both with Windows; /S installs and uninstalls
# silently. The user's settings (HKEY_CURRENT_USER\Software\Quillmarsh\
# Spanwright) are never touched: the installer's own key is another one.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS64)
set(CPACK_PACKAGE_NAME Spanwright)
set(CPACK_PACKAGE_VENDOR Quillmarsh)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "Spanwright-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Spanwright)
# Names the Uninstall key and the installer's record of its folder
# (Software\Quillmarsh\Spanwright Setup): never the settings key, which the
# uninstaller would otherwise delete.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Spanwright Setup")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_PACKAGE_NAME Spanwright)
set(CPACK_NSIS_DISPLAY_NAME Spanwright)
set(CPACK_NSIS_INSTALLED_ICON_NAME spanwright.exe)
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/art/images/spanwright.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/art/images/spanwright.ico")
set(CPACK_NSIS_MENU_LINKS spanwright.exe Spanwright)
set(CPACK_NSIS_URL_INFO_ABOUT "${PROJECT_HOMEPAGE_URL}")
set(CPACK_NSIS_CONTACT "sw@quillmarsh.example")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# 64-bit Unicode installer and uninstaller; FileFunc measures the folder.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode\n  !include FileFunc.nsh")
set(uninstallKey "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr SHCTX '${uninstallKey}' 'QuietUninstallString' '\\\"$INSTDIR\\\\Uninstall.exe\\\" /S'
  \\\${GetSize} '$INSTDIR' '/S=0K' $0 $1 $2
  WriteRegDWORD SHCTX '${uninstallKey}' 'EstimatedSize' $0")
include(CPack)
