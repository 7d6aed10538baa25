; The installer of Zorvel List for one user, built by scripts/windows.sh with
;   makensis -DVERSION=2.29 -DSTAGE=<program folder> -DOUTFILE=<setup.exe> installer.nsi
; The roster lives beside the program, so the program goes where the user may write:
; %LOCALAPPDATA%\Programs\ZorvelList, never Program Files. An upgrade replaces the program's
; files; the uninstaller removes them and keeps data\, log\, zorvel.ini and everything else the
; user made there.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define APP "Zorvel List"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZorvelList"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\ZorvelList"
InstallDirRegKey HKCU "Software\ZorvelList" "InstallDir"
ShowInstDetails show

Page directory "" "" CheckFolder
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Whether $INSTDIR lies in Program Files (either one) or the Windows folder: $0 is 1 or 0.
Function InSystemFolder
    StrCpy $0 0
    ${ForEach} $1 0 2 + 1
        ${If} $1 == 0
            StrCpy $2 "$PROGRAMFILES64"
        ${ElseIf} $1 == 1
            StrCpy $2 "$PROGRAMFILES32"
        ${Else}
            StrCpy $2 "$WINDIR"
        ${EndIf}
        StrLen $3 $2
        StrCpy $4 "$INSTDIR" $3
        StrCpy $5 "$INSTDIR" 1 $3
        ${If} $4 == $2
            ${If} $5 == ""
                StrCpy $0 1
            ${ElseIf} $5 == "\"
                StrCpy $0 1
            ${EndIf}
        ${EndIf}
    ${Next}
FunctionEnd

!macro REFUSAL
    MessageBox MB_ICONSTOP|MB_OK "$INSTDIR にはインストールできません。$\r$\n\
Zorvel List は名簿をプログラムと同じフォルダーに保存しますが、Program Files には利用者が書き込めません。\
$LOCALAPPDATA\Programs\ZorvelList のような自分のフォルダーを選んでください。" /SD IDOK
!macroend

Function CheckFolder
    Call InSystemFolder
    ${If} $0 == 1
        !insertmacro REFUSAL
        Abort
    ${EndIf}
FunctionEnd

Section "Install"
    Call InSystemFolder
    ${If} $0 == 1
        !insertmacro REFUSAL
        SetErrorLevel 2
        Quit
    ${EndIf}
    SetOutPath "$INSTDIR"
    ; The program's files only: data\, log\ and zorvel.ini are never in the package.
    !include "${STAGE}/../files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\${APP}"
    CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\zorvel.exe" "" "$INSTDIR\zorvel.exe"
    CreateShortcut "$SMPROGRAMS\${APP}\マニュアル.lnk" "$INSTDIR\manual.pdf"
    CreateShortcut "$DESKTOP\${APP}.lnk" "$INSTDIR\zorvel.exe" "" "$INSTDIR\zorvel.exe"
    WriteRegStr HKCU "Software\ZorvelList" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zorvel.exe"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; The program's files by name; the user's roster, backups, log, settings and exports stay.
    !include "${STAGE}/../unfiles.nsh"
    Delete "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\${APP}\${APP}.lnk"
    Delete "$SMPROGRAMS\${APP}\マニュアル.lnk"
    RMDir "$SMPROGRAMS\${APP}"
    Delete "$DESKTOP\${APP}.lnk"
    RMDir "$INSTDIR"  ; only when nothing of the user's is left
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\ZorvelList"
SectionEnd
