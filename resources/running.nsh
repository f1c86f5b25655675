; SPDX-FileCopyrightText: 2026 Tavimo-Team
; SPDX-License-Identifier: MIT
; The installer and the uninstaller leave the folder $INSTDIR alone while a
; program of it runs: Windows refuses to replace or remove a running .exe,
; and the DLLs it has loaded, so that going on would leave a half-old or
; half-removed folder. Define WHAT ("ersetzt", "entfernt") before the include.
!include "LogicLib.nsh"

; $R0: 1 if the program $R1 of $INSTDIR runs (Windows refuses to open a
; running program's file for writing), else 0.
Function ProgramRuns
  StrCpy $R0 0
  ${If} ${FileExists} "$INSTDIR\$R1"
    ClearErrors
    FileOpen $0 "$INSTDIR\$R1" a
    ${If} ${Errors}
      StrCpy $R0 1
    ${Else}
      FileClose $0
    ${EndIf}
  ${EndIf}
FunctionEnd

; Returns when neither program runs. Otherwise the user is asked to end it
; and try again; cancelled, or in a silent run, the program quits with
; status 2 before it has changed anything.
Function RefuseWhileRunning
  again:
    StrCpy $R1 "tavimo.exe"
    Call ProgramRuns
    StrCmp $R0 1 running
    StrCpy $R1 "tavimo-convert.exe"
    Call ProgramRuns
    StrCmp $R0 1 running
    Return
  running:
    MessageBox MB_RETRYCANCEL|MB_ICONSTOP "$R1 läuft noch, daher kann Tavimo nicht ${WHAT} werden.$\r$\n$\r$\nBeenden Sie $R1 und versuchen Sie es dann erneut." /SD IDCANCEL IDRETRY again
    SetErrorLevel 2
    Quit
FunctionEnd
