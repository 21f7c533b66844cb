; The Windows installer: Tarnwick for the current user or for everyone on the machine, a
; Start-menu entry, an uninstaller, and Tarnwick among the programs that open saved games.
; makensis -DVERSION=x.y.z -DSOURCE=<deployment folder> -DICON=<.ico> -DOUTFILE=<setup.exe> tarnwick.nsi
; Silent: setup.exe /S [/CurrentUser | /AllUsers] [/D=folder]
; The uninstaller undoes the install it belongs to, for the current user or for everyone, however
; it is started. Run in place (uninstall.exe /S _?=<folder>), as installers and package managers
; run it to wait for it, it ends with exit code 2 when it removed nothing or not everything.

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
; The uninstaller takes its mode from the install, not from the account or the command line.
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh
!include FileFunc.nsh
!include LogicLib.nsh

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

!define MUI_WELCOMEPAGE_TEXT "This installs Tarnwick ${VERSION}, the desktop editor for the saved games of Ultima I, II, III, IV and V, for you alone or for everyone who uses this computer.$\r$\n$\r$\nIf Tarnwick is running, close it first.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunTarnwick
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

; An installer with an administrator's rights hands the program to the desktop's shell, which
; starts it as the player who is logged on, without those rights.
Function RunTarnwick
    ${If} $MultiUser.Privileges == "Admin"
        Exec '"$WINDIR\explorer.exe" "$INSTDIR\tarnwick.exe"'
    ${Else}
        Exec '"$INSTDIR\tarnwick.exe"'
    ${EndIf}
FunctionEnd

Var Here ; the uninstaller's folder, in the short form that compares with another spelling
Var RegistryRoot ; of the install being undone, as messages name it

; Takes MODE (CONTEXT for SetShellVarContext) when no mode is taken yet and the entry in
; Apps & features of MODE names this folder.
!macro TakeModeIfRegisteredHere MODE CONTEXT ROOT
    ${If} $MultiUser.InstallMode == ""
        SetShellVarContext ${CONTEXT}
        ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $0 != ""
            GetFullPathName /SHORT $0 $0
            ${If} $0 == $Here
                StrCpy $MultiUser.InstallMode ${MODE}
                StrCpy $RegistryRoot ${ROOT}
            ${EndIf}
        ${EndIf}
    ${EndIf}
!macroend

; The entry in Apps & features that names this folder tells whether Tarnwick was installed for
; the current user or for everyone; when both do, the one named on the command line.
Function un.onInit
    GetFullPathName /SHORT $Here $INSTDIR
    ${un.GetParameters} $0
    ClearErrors
    ${un.GetOptions} $0 "/AllUsers" $0
    ${IfNot} ${Errors}
        !insertmacro TakeModeIfRegisteredHere AllUsers all HKEY_LOCAL_MACHINE
    ${EndIf}
    !insertmacro TakeModeIfRegisteredHere CurrentUser current HKEY_CURRENT_USER
    !insertmacro TakeModeIfRegisteredHere AllUsers all HKEY_LOCAL_MACHINE
    ${If} $MultiUser.InstallMode == ""
        MessageBox MB_OK|MB_ICONSTOP "Tarnwick in $INSTDIR is not installed for your user account: another user installed it, or its entry in Apps & features is gone.$\n$\nNothing was removed." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    UserInfo::GetAccountType
    Pop $MultiUser.Privileges
    ${If} $MultiUser.InstallMode == AllUsers
    ${AndIf} $MultiUser.Privileges != "Admin"
    ${AndIf} $MultiUser.Privileges != "Power"
        MessageBox MB_OK|MB_ICONSTOP "Tarnwick in $INSTDIR is installed for all users of this computer: only an administrator can uninstall it.$\n$\nNothing was removed." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
FunctionEnd

; Each of the saved games' extensions offers Tarnwick in "Open with".
!macro OpenWith EXT
    WriteRegStr SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}" ""
    WriteRegStr SHCTX "Software\Classes\Applications\tarnwick.exe\SupportedTypes" ".${EXT}" ""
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

Var Left ; what the uninstaller could not remove, one a line

; Each removal names in $Left what it could not take away.
!macro RemoveFile FILE
    Delete "${FILE}"
    ${If} ${FileExists} "${FILE}"
        StrCpy $Left "$Left$\n${FILE}"
    ${EndIf}
!macroend
!macro RemoveFolder FOLDER
    RMDir /r "${FOLDER}"
    ${If} ${FileExists} "${FOLDER}\*.*"
        StrCpy $Left "$Left$\n${FOLDER}"
    ${EndIf}
!macroend
!macro RemoveKey KEY
    DeleteRegKey SHCTX "${KEY}"
    ClearErrors
    EnumRegKey $0 SHCTX "${KEY}" 0
    ${IfNot} ${Errors}
        StrCpy $Left "$Left$\n$RegistryRoot\${KEY}"
    ${EndIf}
!macroend
!macro RemoveOpenWith EXT
    DeleteRegValue SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}\OpenWithProgids"
    DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}"
    ClearErrors
    ReadRegStr $0 SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}"
    ${IfNot} ${Errors}
        StrCpy $Left "$Left$\n$RegistryRoot\Software\Classes\.${EXT}\OpenWithProgids\${PROGID}"
    ${EndIf}
!macroend

; Whatever is left keeps the uninstaller and its entry in Apps & features, so that it can be run
; again once nothing holds it.
Function un.StopIfLeft
    ${If} $Left != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "Tarnwick was not fully uninstalled. These could not be removed:$\n$Left$\n$\nClose any program that uses them, then uninstall Tarnwick again." /SD IDOK
        SetErrorLevel 2
        Abort "Tarnwick was not fully uninstalled."
    ${EndIf}
FunctionEnd

; The player's settings and backups are theirs: the uninstaller leaves them.
Section "Uninstall"
    Call un.RemoveProgram
    !insertmacro RemoveFile "$INSTDIR\tarnwick-cli.exe"
    !insertmacro RemoveFolder "$INSTDIR\platforms"
    !insertmacro RemoveFolder "$INSTDIR\styles"
    !insertmacro RemoveFile "$INSTDIR\*.dll"
    !insertmacro RemoveFile "$SMPROGRAMS\${PRODUCT}.lnk"
    !insertmacro RemoveOpenWith U1
    !insertmacro RemoveOpenWith ULT
    !insertmacro RemoveOpenWith SAV
    !insertmacro RemoveOpenWith GAM
    !insertmacro RemoveKey "Software\Classes\Applications\tarnwick.exe"
    !insertmacro RemoveKey "Software\Classes\${PROGID}"
    Call un.StopIfLeft
    !insertmacro RemoveKey "${UNINSTALL_KEY}"
    Call un.StopIfLeft
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
