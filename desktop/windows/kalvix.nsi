; The Windows installer of Kalvix (made by scripts/windows.sh with Debian's makensis).
; Per machine into Program Files\Kalvix, in Russian, with a Start-menu entry, an optional
; desktop shortcut and an entry in "Apps and features"; /S installs silently (as an
; administrator). The uninstaller removes exactly the files the installer put there, and of
; each user's %LOCALAPPDATA%\Kalvix what the program keeps there for itself (its one-copy
; locks); it leaves the users' data: their holiday files and settings (%APPDATA%\Kalvix or
; the data folder they chose), their choice of that folder and the recovered copies of
; unsaved protocols, and its finish page says so.
;
; Neither installs nor uninstalls over a running Kalvix, whose files Windows would neither
; replace nor remove: both ask for it to be closed, and silently they end with the exit code
; ERROR_SHARING_VIOLATION (32), having changed nothing.
;
; Defined on the command line: VERSION, SOURCE (the installed program's folder), OUTFILE,
; ICON, and FILES and UNFILES (the lists of what to install and to remove, made from SOURCE).

; A 64-bit installer for a 64-bit program (and Wine runs it without its 32-bit part).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalvix"
; Held by every running copy (platform/InstanceMutex.h).
!define RUNNING_MUTEX "Global\Kalvix-Running"
!define EXIT_RUNNING 32

Name "Kalvix"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kalvix"
BrandingText "Kalvix ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1049 "ProductName" "Kalvix"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Kalvix ${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "1999-2026 the Kalvix developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; No "start Kalvix" on the finish page: the installer runs as an administrator, and a start
; from it would run the program as the administrator, with its settings and holiday files in
; the administrator's profile. The user starts it from the Start menu, as themselves.
!define MUI_FINISHPAGE_TEXT "Kalvix установлена на этот компьютер.$\r$\n$\r$\nЗапускайте её из меню «Пуск» (или ярлыком на рабочем столе): так она откроется от вашего имени, и ваши настройки и файлы праздников будут храниться в вашей папке."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "Kalvix удалена с этого компьютера.$\r$\n$\r$\nФайлы праздников и настройки пользователей сохранены: они остаются в папке каждого пользователя %APPDATA%\Kalvix (или в папке данных, выбранной в программе). Выбор папки данных и восстановленные после сбоя протоколы остаются в %LOCALAPPDATA%\Kalvix."
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Russian"

; Whether a copy of Kalvix runs, on this account or another one: the mutex opens, or exists
; but its owner's rights keep it closed to us (ERROR_ACCESS_DENIED).
!macro KALVIX_RUNNING_CHECK prefix
Function ${prefix}RefuseWhileRunning
  Push $0
  Push $1
  again:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p.r0 ?e'
    Pop $1
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${ElseIf} $1 <> 5
      Goto none
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Kalvix сейчас запущена. Закройте все окна Kalvix (у всех пользователей этого компьютера) и нажмите «Повтор»." /SD IDCANCEL IDRETRY again
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  none:
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro KALVIX_RUNNING_CHECK ""
!insertmacro KALVIX_RUNNING_CHECK "un."

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Kalvix работает только в 64-разрядной Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "Для установки Kalvix нужны права администратора." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  Call RefuseWhileRunning
FunctionEnd

;
; What the program keeps for itself in a user's local data folder: the one-copy locks
; (platform/DataFolderLock.h; a run that was killed leaves its own) and the marker of a
; stale lock's removal. The folder goes only if nothing else is left in it.
!macro KALVIX_REMOVE_OWN_LOCAL_FILES folder
  Delete "${folder}\Kalvix-*.lock"
  Delete "${folder}\Kalvix-*.lock.rmlock"
  RMDir "${folder}"
!macroend

; Every user's: the profiles this computer knows (their local data folder where Windows puts
; it), and the current user's own as the shell names it.
!define PROFILE_LIST "Software\Microsoft\Windows NT\CurrentVersion\ProfileList"
Function un.RemoveOwnLocalFiles
  Push $0
  Push $1
  Push $2
  StrCpy $0 0
  profiles:
    EnumRegKey $1 HKLM "${PROFILE_LIST}" $0
    StrCmp $1 "" profiles_done
    IntOp $0 $0 + 1
    ReadRegStr $2 HKLM "${PROFILE_LIST}\$1" "ProfileImagePath"
    StrCmp $2 "" profiles
    ExpandEnvStrings $2 $2
    !insertmacro KALVIX_REMOVE_OWN_LOCAL_FILES "$2\AppData\Local\Kalvix"
    Goto profiles
  profiles_done:
  SetShellVarContext current
  !insertmacro KALVIX_REMOVE_OWN_LOCAL_FILES "$LOCALAPPDATA\Kalvix"
  SetShellVarContext all
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
  Call un.RefuseWhileRunning
FunctionEnd

Section "Kalvix" SectionProgram
  SectionIn RO
  ; Once more before the first file: a copy may have been started while the pages showed.
  Call RefuseWhileRunning
  !include "${FILES}"
  ; The zip's marker, should the folder hold an unpacked portable copy: an installed copy
  ; keeps its data per user.
  Delete "$INSTDIR\Kalvix.portable"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Kalvix.lnk" "$INSTDIR\kalvix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kalvix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kalvix"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kalvix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; Started plainly, an NSIS uninstaller hands over to a copy of itself in the temporary
  ; folder and ends at once with 0, whatever the copy then does; the quiet form runs in
  ; place (_?=), so that a deployment tool waits for it and sees its exit code.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Ярлык на рабочем столе" SectionDesktop
  CreateShortcut "$DESKTOP\Kalvix.lnk" "$INSTDIR\kalvix.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Программа Kalvix и всё, что ей нужно для работы."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Значок Kalvix на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  Call un.RefuseWhileRunning
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ; Running in place (the quiet form): a running program cannot be deleted, but NTFS lets
    ; it be moved, out of the program's folder into the temporary one, to be deleted at the
    ; next start of Windows. Where even that fails (Wine), it goes at the next start.
    GetTempFileName $0
    Delete $0
    ClearErrors
    Rename "$INSTDIR\uninstall.exe" $0
    ${If} ${Errors}
      Delete /REBOOTOK "$INSTDIR\uninstall.exe"
      RMDir /REBOOTOK "$INSTDIR"
    ${Else}
      Delete /REBOOTOK $0
    ${EndIf}
  ${EndIf}
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kalvix.lnk"
  Delete "$DESKTOP\Kalvix.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Call un.RemoveOwnLocalFiles
  DetailPrint "Файлы праздников и настройки пользователей сохранены (%APPDATA%\Kalvix)."
SectionEnd
