; SPDX-FileCopyrightText: 2026 Tavimo-Team
; SPDX-License-Identifier: MIT
; The Windows installer, made by tools/build-windows.sh with makensis
; (-INPUTCHARSET UTF8):
;   VERSION   the program's four-part version
;   URL       the program's web site
;   SOURCE    the deployment folder (tavimo.exe with its DLLs, plugins and
;             LICENSES)
;   INSTALLS  the installer's SetOutPath and File lines for that folder's files
;   REMOVALS  the uninstaller's Delete and RMDir lines for the same files
;   ICON      the program's icon
;   OUTFILE   the installer to write
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Tavimo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Tavimo-Team"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The licences are shown for information; nothing needs to be accepted.
!define MUI_PAGE_HEADER_TEXT "Lizenzen"
!define MUI_PAGE_HEADER_SUBTEXT "Die Lizenzen von Tavimo und der mitgelieferten Teile."
!define MUI_LICENSEPAGE_TEXT_TOP "Tavimo und die mitgelieferten Teile stehen unter diesen Lizenzen."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Die Lizenztexte werden im Ordner LICENSES mit installiert."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSES\README.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The installer runs elevated, and so would a program it started itself.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunUnelevated
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The shell's Explorer starts the program with the user's own rights.
Function RunUnelevated
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\tavimo.exe"'
FunctionEnd

; A running program cannot be replaced or removed: Windows refuses to open
; a running .exe for writing. The user is asked to end it and try again; a
; silent run gives up (Abort: exit code 2).
!macro REFUSE_WHILE_RUNNING PREFIX WHAT
Function ${PREFIX}RefuseWhileRunning
  again:
    IfFileExists "$INSTDIR\tavimo.exe" 0 free
    ClearErrors
    FileOpen $0 "$INSTDIR\tavimo.exe" a
    IfErrors running
    FileClose $0
    Goto free
  running:
    MessageBox MB_RETRYCANCEL|MB_ICONSTOP "Tavimo läuft noch und kann so nicht ${WHAT} werden.$\r$\n$\r$\nBeenden Sie Tavimo und versuchen Sie es dann erneut." /SD IDCANCEL IDRETRY again
    Abort
  free:
FunctionEnd
!macroend
!insertmacro REFUSE_WHILE_RUNNING "" "ersetzt"
!insertmacro REFUSE_WHILE_RUNNING "un." "entfernt"

Section "Install"
  SetShellVarContext all
  Call RefuseWhileRunning
  !include "${INSTALLS}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tavimo.exe" "" "$INSTDIR\tavimo.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavimo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tavimo-Team"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; What "Apps & features" shows as the size, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  Call un.RefuseWhileRunning
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
