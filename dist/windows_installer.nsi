; The Windows installer and its uninstaller (NSIS 3, 64-bit, Unicode).
; cpack builds it (dist/windows_package.cmake) with these defines:
;   VERSION, VERSION_MAJOR, VERSION_MINOR  the program's version
;   STAGE        the folder of the files to install, as `cmake --install` lays them out
;   REMOVE_FILES an include file of the Delete and RMDir lines that remove them
;   OUTFILE, ICON, LICENSE, URL
;   RUNNING      the name the running program holds a mutex by (the desktop name)
;
; For whom: an administrator chooses all users (Program Files, HKLM) or
; only themselves; without administrator rights it installs for the current
; user (%LOCALAPPDATA%\Programs\Spanwright, HKCU). /AllUsers or
; /CurrentUser choose without asking. The installer runs without
; administrator rights where Windows runs it as the invoker
; (__COMPAT_LAYER=RunAsInvoker), whatever the account.
;
; It refuses, with a message (interactive) or exit status 2 (/S), and before
; it changes anything: while the program runs, to install over a newer
; version, and to install for all users without administrator rights. The
; uninstaller refuses alike while the program runs. The user's settings
; (HKCU\Software\Quillmarsh\Spanwright) are never touched.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel highest
SetCompressor /SOLID lzma
; A file that cannot be replaced stops the installation rather than being skipped.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include nsDialogs.nsh

!define PRODUCT Spanwright
!define VENDOR Quillmarsh
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Spanwright Setup"
; The installer's record of the folder; the settings are under another key.
!define SETUP_KEY "Software\Quillmarsh\Spanwright Setup"
!define VENDOR_KEY "Software\Quillmarsh"
!define REFUSED 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.0"
VIFileVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.0"
VIAddVersionKey /LANG=1033 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=1033 CompanyName "${VENDOR}"
VIAddVersionKey /LANG=1033 FileDescription "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 FileVersion "${VERSION}"
VIAddVersionKey /LANG=1033 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 LegalCopyright "MIT licence"

Var ForAllUsers ; 1: for all users, 0: for the current user
Var HasRights   ; 1: with administrator rights
Var AllUsersButton

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
Page custom ScopePage ScopePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

; --- Shared by the installer and the uninstaller ------------------------------------

!macro SHARED un
; Sets $HasRights: an administrator's account, not run as the invoker.
Function ${un}ReadRights
  StrCpy $HasRights 0
  ReadEnvStr $0 __COMPAT_LAYER
  ClearErrors
  ${WordFind} "$0" "RunAsInvoker" "E#" $1
  ${If} ${Errors}
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
      StrCpy $HasRights 1
    ${EndIf}
  ${EndIf}
FunctionEnd

; Sets the shell folders and the registry root (SHCTX) for $ForAllUsers.
Function ${un}UseScope
  ${If} $ForAllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; Asks for the program to be closed while it runs (Retry or Cancel); sets
; the error flag when it still runs (Cancel, and at once when silent). It
; runs when its mutex exists, or when the installed program cannot be
; opened for writing, which Windows refuses while it runs (an older
; version, which held no mutex, or one run in another session).
Function ${un}WaitForProgramClosed
  ${If} $ForAllUsers == 1
    StrCpy $1 "Global\${RUNNING}"
  ${Else}
    StrCpy $1 "Local\${RUNNING}"
  ${EndIf}
  ${Do}
    StrCpy $2 0
    ; SYNCHRONIZE access: enough to tell that the mutex exists.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w r1) p .r0'
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $2 1
    ${ElseIf} ${FileExists} "$INSTDIR\spanwright.exe"
      ClearErrors
      FileOpen $0 "$INSTDIR\spanwright.exe" a
      ${If} ${Errors}
        StrCpy $2 1
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
    ClearErrors
    ${If} $2 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${PRODUCT} is running. Please close it, then choose Retry to go on, or Cancel to stop here.$\n$\nNothing has been changed yet." \
      /SD IDCANCEL IDRETRY again
    SetErrors
    ${Break}
    again:
  ${Loop}
FunctionEnd

; Ends here with the refusal's exit status.
Function ${un}Refuse
  SetErrorLevel ${REFUSED}
  Quit
FunctionEnd
!macroend
!insertmacro SHARED ""
!insertmacro SHARED "un."

; --- The installer ---------------------------------------------------------------------

Function .onInit
  SetRegView 64
  Call ReadRights
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $R2 1
  ${Else}
    StrCpy $R2 ""
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    ${If} $R2 == 1
      MessageBox MB_OK|MB_ICONSTOP "Choose either /AllUsers or /CurrentUser." /SD IDOK
      Call Refuse
    ${EndIf}
    StrCpy $R2 0
  ${EndIf}

  ${If} $R2 == 1
  ${AndIf} $HasRights != 1
    MessageBox MB_OK|MB_ICONSTOP \
      "Installing ${PRODUCT} for all users needs administrator rights. Run the installer as an administrator, or install ${PRODUCT} for yourself only." \
      /SD IDOK
    Call Refuse
  ${EndIf}
  ${If} $R2 == ""
    ; Not chosen: for the current user without rights; else as the
    ; installation there is, for all users if none is.
    ReadRegStr $0 HKCU "${SETUP_KEY}" ""
    ReadRegStr $1 HKLM "${SETUP_KEY}" ""
    StrCpy $R2 1
    ${If} $HasRights != 1
      StrCpy $R2 0
    ${ElseIf} $0 != ""
    ${AndIf} $1 == ""
      StrCpy $R2 0
    ${EndIf}
  ${EndIf}
  StrCpy $ForAllUsers $R2

  ; An older version is replaced, the same one repaired, a newer one kept.
  ${ForEach} $R3 0 1 + 1
    ${If} $R3 == 0
      ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${Else}
      ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ${EndIf}
    ${If} $0 != ""
      ${VersionCompare} "${VERSION}" "$0" $1
      ${If} $1 == 2
        MessageBox MB_OK|MB_ICONSTOP \
          "${PRODUCT} $0 is installed, which is newer than this version (${VERSION}). To install ${VERSION}, uninstall ${PRODUCT} $0 first." \
          /SD IDOK
        Call Refuse
      ${EndIf}
    ${EndIf}
  ${Next}

  ; /D= names the folder; otherwise the scope's own.
  ${If} $INSTDIR == ""
    Call UseScopeFolder
  ${Else}
    Call UseScope
  ${EndIf}
  Call WaitForProgramClosed
  ${If} ${Errors}
    Call Refuse
  ${EndIf}
FunctionEnd

; The scope's folder: the one installed to before, or its default.
Function UseScopeFolder
  SetShellVarContext current
  StrCpy $0 "$LOCALAPPDATA\Programs\${PRODUCT}"
  Call UseScope
  ${If} $ForAllUsers == 1
    StrCpy $0 "$PROGRAMFILES64\${PRODUCT}"
  ${EndIf}
  ReadRegStr $1 SHCTX "${SETUP_KEY}" ""
  ${If} $1 != ""
    StrCpy $0 $1
  ${EndIf}
  StrCpy $INSTDIR $0
FunctionEnd

Function ScopePage
  ${If} $HasRights != 1
    Abort ; for the current user: nothing to choose
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Choose Users" "Choose for whom ${PRODUCT} is installed."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 20u "Install ${PRODUCT} for:"
  Pop $0
  ${NSD_CreateRadioButton} 10u 24u 280u 12u "&Anyone who uses this computer (all users)"
  Pop $AllUsersButton
  ${NSD_CreateRadioButton} 10u 40u 280u 12u "Only for &me"
  Pop $0
  ${If} $ForAllUsers == 1
    ${NSD_Check} $AllUsersButton
  ${Else}
    ${NSD_Check} $0
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $AllUsersButton $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $ForAllUsers 1
  ${Else}
    StrCpy $ForAllUsers 0
  ${EndIf}
  Call UseScopeFolder
FunctionEnd

Section
  ; Started again while the pages were shown?
  Call WaitForProgramClosed
  ${If} ${Errors}
    SetErrorLevel ${REFUSED}
    Abort "${PRODUCT} is running: nothing was installed."
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\spanwright.exe"

  WriteRegStr SHCTX "${SETUP_KEY}" "" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\spanwright.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMajor" ${VERSION_MAJOR}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMinor" ${VERSION_MINOR}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; --- The uninstaller ------------------------------------------------------------------

Function un.onInit
  SetRegView 64
  Call un.ReadRights
  ; Whose installation this folder is.
  ReadRegStr $0 HKLM "${SETUP_KEY}" ""
  ${If} $0 == $INSTDIR
    StrCpy $ForAllUsers 1
  ${Else}
    StrCpy $ForAllUsers 0
  ${EndIf}
  ${If} $ForAllUsers == 1
  ${AndIf} $HasRights != 1
    MessageBox MB_OK|MB_ICONSTOP \
      "${PRODUCT} is installed for all users: removing it needs administrator rights." /SD IDOK
    Call un.Refuse
  ${EndIf}
  Call un.UseScope
  Call un.WaitForProgramClosed
  ${If} ${Errors}
    Call un.Refuse
  ${EndIf}
FunctionEnd

Section Uninstall
  Call un.WaitForProgramClosed
  ${If} ${Errors}
    SetErrorLevel ${REFUSED}
    Abort "${PRODUCT} is running: nothing was removed."
  ${EndIf}
  ClearErrors
  !include "${REMOVE_FILES}"
  ${If} ${Errors}
    ; A file in use: the uninstaller and its entries stay, to try again.
    SetErrorLevel ${REFUSED}
    Abort "Some files of ${PRODUCT} could not be removed; close ${PRODUCT} and uninstall again."
  ${EndIf}
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${SETUP_KEY}"
  DeleteRegKey /ifempty SHCTX "${VENDOR_KEY}"
SectionEnd
