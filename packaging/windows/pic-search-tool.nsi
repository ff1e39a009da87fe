; The Windows installer, made on Linux with makensis by the windows-installer
; target of packaging/CMakeLists.txt, which defines:
;   VERSION     the project's version (0.1.0)
;   URL         the project's home page
;   OUTFILE     the setup program to write
;   SEARCH_EXE  the built pic-search.exe
;   LICENSE_TXT the licence, LICENSE with CR LF line ends
;   COPYRIGHT   the year and the holders of its copyright line
;   PUBLISHER   who publishes the tool (the build's PIC_PUBLISHER)
;   WINDOW_EXE  the built pic-search-tool.exe, when the build has the window
;   ICON        the window's icon (with WINDOW_EXE)
;
; One install for all users: the programs go to Program Files, the shortcut
; to the all-users Start menu, the uninstaller is registered under HKLM. An
; option, off by default, puts the folder on the installing user's PATH so
; that pic-search works from a command prompt; /ADDTOPATH selects it for a
; silent install (/S). The first page shows the licence (MIT), which asks
; for no acceptance: its button is Next, not I Agree. The tool keeps no settings, so the
; installer writes none: only the files (the programs and LICENSE.txt), the
; shortcut, the uninstall key and that PATH entry, all of which the
; uninstaller removes.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma
; The files' own times are not kept: the copies staged for each build are
; new, and the setup program built twice from one commit is the same, byte
; for byte. Installed, the files carry the time they were installed.
SetDateSave off

!include MUI2.nsh
!include LogicLib.nsh
!include Sections.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define NAME "Orbis PIC Search Tool"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrbisPicSearchTool"
; The per-user environment, where the PATH entry goes.
!define USER_ENVIRONMENT "Environment"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${COPYRIGHT}"

!define MUI_ABORTWARNING
!ifdef ICON
    !define MUI_ICON "${ICON}"
    !define MUI_UNICON "${ICON}"
!endif
!define MUI_LICENSEPAGE_TEXT_TOP "The programs are free software, under the MIT licence:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM \
    "You need not accept it to use the programs. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_TXT}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!ifdef WINDOW_EXE
    !define MUI_FINISHPAGE_RUN "$INSTDIR\pic-search-tool.exe"
    !define MUI_FINISHPAGE_RUN_TEXT "Start ${NAME}"
!endif
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Whether the install folder was made by this run, to take away again if
; the install cannot go on.
Var MadeInstallDir

; Tells the user why the setup cannot go on: a box, or in a silent setup a
; line on the standard error of whoever started it (a script's log).
Function ReportFailure
    Exch $0
    ${If} ${Silent}
        System::Call 'kernel32::GetStdHandle(i -12) p.r1'
        ${If} $1 P<> 0
        ${AndIf} $1 P<> -1
            FileWrite $1 "$0$\r$\n"
        ${EndIf}
    ${Else}
        MessageBox MB_OK|MB_ICONSTOP "$0"
    ${EndIf}
    Pop $0
FunctionEnd

; Ends the setup as failed, with its message, having written nothing: the
; staged copies and a folder this run made are taken away again.
!macro FAIL_SETUP MESSAGE
    Delete "$INSTDIR\pic-search.exe.new"
    Delete "$INSTDIR\LICENSE.txt.new"
    Delete "$INSTDIR\pic-search-tool.exe.new"
    Delete "$INSTDIR\uninstall.exe.new"
    ${If} $MadeInstallDir == 1
        RMDir "$INSTDIR"
    ${EndIf}
    Push "${MESSAGE}"
    Call ReportFailure
    SetErrorLevel 2
    Abort
!macroend

; A file this setup replaces that a running program holds: Windows lets no
; one write a program's file while it runs, so the user is asked to close
; it (Retry, Cancel); a silent setup fails instead.
!macro WAIT_UNTIL_FREE FILE
    ${Do}
        ${IfNot} ${FileExists} "$INSTDIR\${FILE}"
            ${Break}
        ${EndIf}
        ClearErrors
        FileOpen $0 "$INSTDIR\${FILE}" a
        ${IfNot} ${Errors}
            FileClose $0
            ${Break}
        ${EndIf}
        ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
                "$INSTDIR\${FILE} is in use: close ${NAME} (the window, or pic-search), then click Retry." \
                /SD IDCANCEL IDRETRY`
            !insertmacro FAIL_SETUP \
                "Setup cannot replace $INSTDIR\${FILE}, which is in use: close it and run setup again."
        ${EndIf}
    ${Loop}
!macroend

; A new copy of each file beside the old one first, then each put in its
; place: a full disk or a folder that may not be written stops the setup
; before any installed file is changed.
!macro STAGE FILE SOURCE
    ClearErrors
    File "/oname=${FILE}.new" "${SOURCE}"
    ${If} ${Errors}
        !insertmacro FAIL_SETUP "Setup cannot write $INSTDIR\${FILE}."
    ${EndIf}
!macroend
!macro REPLACE FILE
    ClearErrors
    Delete "$INSTDIR\${FILE}"
    Rename "$INSTDIR\${FILE}.new" "$INSTDIR\${FILE}"
    ${If} ${Errors}
        !insertmacro FAIL_SETUP "Setup cannot replace $INSTDIR\${FILE}."
    ${EndIf}
!macroend

Section "${NAME}" SecProgram
    SectionIn RO
    StrCpy $MadeInstallDir 0
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        ClearErrors
        CreateDirectory "$INSTDIR"
        ${If} ${Errors}
            !insertmacro FAIL_SETUP \
                "Setup cannot create $INSTDIR: run it as an administrator, or choose another folder."
        ${EndIf}
        StrCpy $MadeInstallDir 1
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\setup-write-check.tmp" w
    ${If} ${Errors}
        !insertmacro FAIL_SETUP \
            "Setup may not write to $INSTDIR: run it as an administrator, or choose another folder."
    ${EndIf}
    FileClose $0
    Delete "$INSTDIR\setup-write-check.tmp"
    !insertmacro WAIT_UNTIL_FREE "pic-search-tool.exe"
    !insertmacro WAIT_UNTIL_FREE "pic-search.exe"
    !insertmacro WAIT_UNTIL_FREE "LICENSE.txt"
    !insertmacro WAIT_UNTIL_FREE "uninstall.exe"

    SetOutPath "$INSTDIR"
    SetOverwrite try
    !insertmacro STAGE "pic-search.exe" "${SEARCH_EXE}"
    !insertmacro STAGE "LICENSE.txt" "${LICENSE_TXT}"
!ifdef WINDOW_EXE
    !insertmacro STAGE "pic-search-tool.exe" "${WINDOW_EXE}"
!endif
    ClearErrors
    WriteUninstaller "$INSTDIR\uninstall.exe.new"
    ${If} ${Errors}
        !insertmacro FAIL_SETUP "Setup cannot write $INSTDIR\uninstall.exe."
    ${EndIf}
    !insertmacro REPLACE "pic-search.exe"
    !insertmacro REPLACE "LICENSE.txt"
!ifdef WINDOW_EXE
    !insertmacro REPLACE "pic-search-tool.exe"
!endif
    !insertmacro REPLACE "uninstall.exe"

!ifdef WINDOW_EXE
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\pic-search-tool.exe" "" \
        "$INSTDIR\pic-search-tool.exe" 0 SW_SHOWNORMAL "" \
        "Find the PIC microcontrollers that meet a project's needs"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\pic-search-tool.exe",0'
!endif

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; NSIS strings hold at most NSIS_MAX_STRLEN characters, and a PATH read back
; too long comes back empty: writing then would lose the user's PATH. So a
; PATH that does not fit is left as it is, with a message.
Section /o "Add pic-search to my PATH" SecPath
    Call ReadUserPath
    Pop $0 ; the PATH, or "" when there is none
    Pop $1 ; 1 when it could be read
    ${If} $1 != 1
        MessageBox MB_OK|MB_ICONEXCLAMATION \
            "Your PATH is too long to change here: add $INSTDIR to it yourself." /SD IDOK
        Return
    ${EndIf}
    ${WordAdd} "$0" ";" "+$INSTDIR" $2
    ${If} $2 == $0
        Return ; already there: the uninstaller leaves it too
    ${EndIf}
    StrLen $3 $2
    ${If} $3 >= ${NSIS_MAX_STRLEN}
        MessageBox MB_OK|MB_ICONEXCLAMATION \
            "Your PATH is too long to change here: add $INSTDIR to it yourself." /SD IDOK
        Return
    ${EndIf}
    WriteRegExpandStr HKCU "${USER_ENVIRONMENT}" "Path" $2
    ; What the uninstaller takes out again.
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "AddedToUserPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} \
        "The window and pic-search, the search from a command prompt."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} \
        "Lets you type pic-search in any command prompt of your own."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Pushes 1 or 0 (whether the user's PATH could be read), then the PATH.
!macro READ_USER_PATH UN
Function ${UN}ReadUserPath
    ClearErrors
    ReadRegStr $0 HKCU "${USER_ENVIRONMENT}" "Path"
    ${IfNot} ${Errors}
        StrLen $1 $0
        ${If} $1 < ${NSIS_MAX_STRLEN}
            Push 1
        ${Else}
            Push 0
        ${EndIf}
        Push $0
        Return
    ${EndIf}
    ; An error: no such value, which is an empty PATH, or one too long to read.
    StrCpy $1 0
    ${Do}
        ClearErrors
        EnumRegValue $2 HKCU "${USER_ENVIRONMENT}" $1
        ${If} ${Errors}
        ${OrIf} $2 == ""
            Push 1
            Push ""
            Return
        ${EndIf}
        ${If} $2 == "Path" ; StrCmp, as Windows, ignores the letter case
            Push 0
            Push ""
            Return
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
FunctionEnd
!macroend
!insertmacro READ_USER_PATH ""
!insertmacro READ_USER_PATH "un."

Function .onInit
    SetShellVarContext all
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ADDTOPATH" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecPath}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Uninstall"
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "AddedToUserPath"
    ${If} $0 == 1
        Call un.ReadUserPath
        Pop $1
        Pop $2
        ${If} $2 == 1
            ${WordAdd} "$1" ";" "-$INSTDIR" $3
            ${If} $3 == ""
                DeleteRegValue HKCU "${USER_ENVIRONMENT}" "Path"
            ${ElseIf} $3 != $1
                WriteRegExpandStr HKCU "${USER_ENVIRONMENT}" "Path" $3
            ${EndIf}
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${EndIf}
    ${EndIf}

    Delete "$SMPROGRAMS\${NAME}.lnk"
    ; The files the installer put there, one by one: a folder the user chose
    ; may hold files of their own.
    Delete "$INSTDIR\pic-search.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\pic-search-tool.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
