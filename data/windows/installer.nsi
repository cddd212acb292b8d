; SPDX-License-Identifier: GPL-2.0-or-later
; The Windows installer: both programs under Program Files with their
; Start-menu entries, the screen saver in the system folder (where the Screen
; Saver Settings list looks), and an uninstaller that Apps & Features lists.
; /S installs and uninstalls silently. makensis is given VERSION, PUBLISHER,
; COPYRIGHT, FILES (the folder of the programs, README.txt and LICENSE.txt),
; ICON and OUTFILE.
;
; The installer is a 64-bit program, as the programs are: Windows does not
; redirect its system folder to SysWOW64, so the saver lands where the
; 64-bit settings look for it.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh

!define PRODUCT "Ring View"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ringview"
!define SETTINGS_KEY "Software\ringview\ringdrift"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\ringview.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${FILES}\ringview.exe" "${FILES}\ringdrift.exe" "${FILES}\README.txt" "${FILES}\LICENSE.txt"
  SetOutPath "$SYSDIR"
  File "${FILES}\ringdrift.scr"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Ring View.lnk" "$INSTDIR\ringview.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Ring Drift.lnk" "$INSTDIR\ringdrift.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Ring Drift settings.lnk" "$SYSDIR\ringdrift.scr" "/c"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\README.lnk" "$INSTDIR\README.txt"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ringview.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size that Apps & Features shows, in KiB: the folder and the saver.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  ${GetSize} "$SYSDIR" "/M=ringdrift.scr /S=0K /G=0" $3 $1 $2
  IntOp $0 $0 + $3
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section Uninstall
  SetShellVarContext all
  Delete "$INSTDIR\ringview.exe"
  Delete "$INSTDIR\ringdrift.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SYSDIR\ringdrift.scr"
  Delete "$SMPROGRAMS\${PRODUCT}\Ring View.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Ring Drift.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Ring Drift settings.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\README.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The saver's settings are the user's own: kept unless the user agrees,
  ; and removed by a silent uninstall.
  MessageBox MB_YESNO|MB_ICONQUESTION "Remove your Ring Drift screen saver settings too?" /SD IDYES IDNO kept
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\ringview"
  kept:
SectionEnd
