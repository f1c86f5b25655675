; SPDX-FileCopyrightText: 2026 Tavimo-Team
; SPDX-License-Identifier: MIT
; The uninstaller, uninstall.exe in the program's folder, made by
; tools/build-windows.sh with makensis (-INPUTCHARSET UTF8) before the
; installer, which ships it:
;   VERSION   the program's four-part version
;   FILES     the Delete lines for the files the installer puts in place
;   FOLDERS   the RMDir lines for their folders
;   ICON      the program's icon
;   OUTFILE   the uninstaller to write
; It runs where it lies (an uninstaller of NSIS's own kind hands its work to
; a copy of itself and returns at once, so its caller never learns whether
; it failed): its status is the removal's. It removes everything but itself,
; then a copy of it in the temporary folder, started with /cleanup=FOLDER
; and /made=FOLDER, removes it once it has ended, with the program's folder
; and the empty folders the installer made for it.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Tavimo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT}"
Caption "Deinstallation von ${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
ShowInstDetails show
CompletedText "Fertig"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUCT} Deinstallation"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Tavimo-Team"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_ICON "${ICON}"
!define MUI_PAGE_HEADER_TEXT "Deinstallation"
!define MUI_PAGE_HEADER_SUBTEXT "${PRODUCT} wird entfernt."
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "Deinstallation abgeschlossen"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "${PRODUCT} wurde entfernt."
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "Deinstallation abgebrochen"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "${PRODUCT} wurde nicht vollständig entfernt."
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!define WHAT "entfernt"
!include "running.nsh"

Var made  ; the outermost folder the installer made, or ""

Function .onInit
  ${GetParameters} $R2
  ClearErrors
  ${GetOptions} $R2 "/cleanup=" $R3
  ${IfNot} ${Errors}
    Call Cleanup
    Quit
  ${EndIf}
  StrCpy $INSTDIR $EXEDIR
  Call RefuseWhileRunning
  MessageBox MB_OKCANCEL|MB_ICONQUESTION "${PRODUCT} wird aus $INSTDIR entfernt." /SD IDOK IDOK +3
    SetErrorLevel 1
    Quit
FunctionEnd

Section "Entfernen"
  SetShellVarContext all
  ReadRegStr $made HKLM "${UNINSTALL_KEY}" "MadeFolder"
  ClearErrors
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !include "${FILES}"
  ${If} ${Errors}
    DetailPrint "Nicht alle Dateien ließen sich entfernen."
    SetErrorLevel 2
    Abort
  ${EndIf}
  !include "${FOLDERS}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The copy that removes this program once it has ended.
Function .onInstSuccess
  StrCpy $R0 "$TEMP\${PRODUCT}-Deinstallation.exe"
  CopyFiles /SILENT "$EXEPATH" "$R0"
  Exec '"$R0" /cleanup=$INSTDIR /made=$made'
FunctionEnd

; The uninstaller in $R3 ends at once; waits for that up to 30 seconds.
Function Cleanup
  ClearErrors
  ${GetOptions} $R2 "/made=" $made
  StrCpy $R4 0
  ${Do}
    Delete "$R3\uninstall.exe"
    ${IfNot} ${FileExists} "$R3\uninstall.exe"
    ${OrIf} $R4 >= 300
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $R4 $R4 + 1
  ${Loop}
  ; The program's folder, and up to the outermost folder the installer
  ; made for it when that holds it, each only if empty.
  RMDir "$R3"
  StrCpy $R5 "$made\"
  StrLen $R6 $R5
  StrCpy $R7 $R3 $R6
  ${If} $made != ""
  ${AndIf} $R7 == $R5
    ${Do}
      ${GetParent} $R3 $R3
      RMDir "$R3"
    ${LoopUntil} $R3 == $made
  ${EndIf}
  Delete /REBOOTOK "$EXEPATH"
FunctionEnd

