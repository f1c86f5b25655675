; SPDX-FileCopyrightText: 2026 Tavimo-Team
; SPDX-License-Identifier: MIT
; The Windows installer, made by tools/build-windows.sh with makensis
; (-INPUTCHARSET UTF8):
;   VERSION   the program's four-part version
;   URL       the program's web site
;   SOURCE    the deployment folder (tavimo.exe with its DLLs, plugins and
;             LICENSES)
;   INSTALLS  the installer's SetOutPath and File lines for that folder's files
;   UNINSTALLER  uninstall.exe, made from uninstaller.nsi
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
!include "LogicLib.nsh"
!define MUI_ICON "${ICON}"
; The licences are shown for information; nothing needs to be accepted.
!define MUI_PAGE_HEADER_TEXT "Lizenzen"
!define MUI_PAGE_HEADER_SUBTEXT "Die Lizenzen von Tavimo und der mitgelieferten Teile."
!define MUI_LICENSEPAGE_TEXT_TOP "Tavimo und die mitgelieferten Teile stehen unter diesen Lizenzen."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Die Lizenztexte werden im Ordner LICENSES mit installiert."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSES\README.txt"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RefuseWhileRunning
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The installer runs elevated, and so would a program it started itself.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunUnelevated
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "German"

; The shell's Explorer starts the program with the user's own rights.
Function RunUnelevated
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\tavimo.exe"'
FunctionEnd

!define WHAT "ersetzt"
!include "running.nsh"

; A silent run has no folder page: the folder of /D= or of the last
; installation is checked here. A file that cannot be written all the same
; (a program started after the check) ends the installation with an error,
; never skipped.
Function .onInit
  ${If} ${Silent}
    Call RefuseWhileRunning
  ${EndIf}
FunctionEnd
AllowSkipFiles off

Var made  ; the outermost folder this installation makes, or ""

Section "Install"
  SetShellVarContext all
  Call RefuseWhileRunning
  ; The uninstaller removes the folders made here, once empty: an upgrade
  ; in place keeps what the first installation made.
  StrCpy $R0 $INSTDIR
  StrCpy $made ""
  ${Do}
    ${IfThen} ${FileExists} "$R0\*.*" ${|} ${Break} ${|}
    StrCpy $made $R0
    ${GetParent} $R0 $R0
  ${LoopUntil} $R0 == ""
  ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $made == ""
  ${AndIf} $R1 == $INSTDIR
    ReadRegStr $made HKLM "${UNINSTALL_KEY}" "MadeFolder"
  ${EndIf}
  !include "${INSTALLS}"
  SetOutPath "$INSTDIR"
  File "${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tavimo.exe" "" "$INSTDIR\tavimo.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavimo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tavimo-Team"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolder" "$made"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; What "Apps & features" shows as the size, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd
