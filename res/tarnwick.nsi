; The Windows installer: Tarnwick for the current user or for everyone on the machine, a
; Start-menu entry, an uninstaller, and Tarnwick among the programs that open saved games.
; makensis -DVERSION=x.y.z -DSOURCE=<deployment folder> -DICON=<.ico> -DOUTFILE=<setup.exe> tarnwick.nsi
; Silent: setup.exe /S [/CurrentUser | /AllUsers] [/D=folder]

; 64-bit like the program, so that 64-bit Wine alone runs it too.
Target amd64-unicode
SetCompressor /SOLID lzma
!define PRODUCT "Tarnwick"
!define COMPANY "Morvand"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PROGID "Morvand.Tarnwick.SavedGame"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "LegalCopyright" "${COMPANY}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

; Each of the saved games' extensions offers Tarnwick in "Open with".
!macro OpenWith EXT
    WriteRegStr SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}" ""
    WriteRegStr SHCTX "Software\Classes\Applications\tarnwick.exe\SupportedTypes" ".${EXT}" ""
!macroend
!macro NoOpenWith EXT
    DeleteRegValue SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}\OpenWithProgids"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}"
!macroend

Section "Tarnwick"
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tarnwick.exe"

    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Ultima saved game"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tarnwick.exe,0"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\tarnwick.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\Applications\tarnwick.exe\shell\open\command" "" '"$INSTDIR\tarnwick.exe" "%1"'
    !insertmacro OpenWith U1
    !insertmacro OpenWith ULT
    !insertmacro OpenWith SAV
    !insertmacro OpenWith GAM

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarnwick.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program goes first: while Tarnwick runs, its program cannot be removed, and the
; uninstaller stops before anything is gone (silently, with exit code 2).
Function un.RemoveProgram
    retry:
    Delete "$INSTDIR\tarnwick.exe"
    IfFileExists "$INSTDIR\tarnwick.exe" 0 removed
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Tarnwick is still running, so $INSTDIR\tarnwick.exe cannot be removed.$\n$\nClose Tarnwick, then press Retry. Cancel leaves Tarnwick installed." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort "Tarnwick was not uninstalled: $INSTDIR\tarnwick.exe is in use."
    removed:
FunctionEnd

; The player's settings and backups are theirs: the uninstaller leaves them.
Section "Uninstall"
    Call un.RemoveProgram
    Delete "$INSTDIR\tarnwick-cli.exe"
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\styles"
    Delete "$INSTDIR\*.dll"
    ; A file another program still holds keeps the uninstaller and its entry, so that it can
    ; be run again once the file is free.
    IfFileExists "$INSTDIR\tarnwick-cli.exe" left
    IfFileExists "$INSTDIR\*.dll" left
    IfFileExists "$INSTDIR\platforms\*.*" left
    IfFileExists "$INSTDIR\styles\*.*" left
    Goto removed
    left:
    MessageBox MB_OK|MB_ICONEXCLAMATION "Some of Tarnwick's files in $INSTDIR cannot be removed: another program is using them.$\n$\nClose that program, then uninstall Tarnwick again." /SD IDOK
    SetErrorLevel 2
    Abort "Tarnwick was not fully uninstalled: files in $INSTDIR are in use."
    removed:

    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !insertmacro NoOpenWith U1
    !insertmacro NoOpenWith ULT
    !insertmacro NoOpenWith SAV
    !insertmacro NoOpenWith GAM
    DeleteRegKey SHCTX "Software\Classes\Applications\tarnwick.exe"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
