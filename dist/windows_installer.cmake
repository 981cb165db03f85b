# What a Windows user is offered, made by `cpack` in build/windows from the
# installed tree (the program, its catalogs in locale\, the licence):
#   Spanwright-<version>-win64.exe   the installer (NSIS, dist/windows_installer.nsi):
#                                    for all users or for the current user
#   Spanwright-<version>-win64.msi   the same for all users as a Windows Installer
#                                    package (wixl, dist/windows_installer.wxs)
#   Spanwright-<version>-win64-portable.zip   the program and its catalogs, to run
#                                    from any folder
# The user's settings (HKEY_CURRENT_USER\Software\Quillmarsh\Spanwright)
# are never touched: the installers' own keys are others.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)

find_program(SPANWRIGHT_MAKENSIS makensis REQUIRED)
find_program(SPANWRIGHT_WIXL wixl REQUIRED)
find_program(SPANWRIGHT_WIXL_HEAT wixl-heat REQUIRED)

set(CPACK_GENERATOR ZIP External)
set(CPACK_PACKAGE_NAME Spanwright)
set(CPACK_PACKAGE_VENDOR Quillmarsh)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME "Spanwright-${PROJECT_VERSION}-win64")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
# The zip's name and its one folder say what it is.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/windows_package_names.cmake")

set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake")
set(CPACK_SPANWRIGHT_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}")
set(CPACK_SPANWRIGHT_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_SPANWRIGHT_MAKENSIS "${SPANWRIGHT_MAKENSIS}")
set(CPACK_SPANWRIGHT_WIXL "${SPANWRIGHT_WIXL}")
set(CPACK_SPANWRIGHT_WIXL_HEAT "${SPANWRIGHT_WIXL_HEAT}")
set(CPACK_SPANWRIGHT_ICON "${PROJECT_SOURCE_DIR}/art/images/spanwright.ico")
set(CPACK_SPANWRIGHT_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_SPANWRIGHT_APP_ID "${SPANWRIGHT_APP_ID}")
# The package's lasting identity: every version's package upgrades the last.
set(CPACK_SPANWRIGHT_UPGRADE_CODE "6D0B8F52-3C1E-4A57-9B2D-8E4F1A6C7D35")
include(CPack)
