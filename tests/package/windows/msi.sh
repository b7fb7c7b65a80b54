#!/usr/bin/env bash
# The installer, in a Wine prefix of its own made for this run: msiexec /i installs qg58.exe into
# Program Files\qg58 with a Start-menu shortcut that starts it and one entry in the list of
# installed programs; it replaces an older version and an older version does not replace it; it
# installs on Windows 7 SP1 and 10 and refuses Vista and Windows 7 without a service pack, with
# its message in the launch conditions; msiexec /x leaves the prefix's files and registry as they
# were before.
source "$(dirname "$0")/lib.sh"
# A new prefix each run, so that what the installer leaves behind cannot hide in it.
[ "${1:-}" = --in-prefix ] || rm -rf "$WINE_PREFIX" "$WINE_PREFIX.making"
package_in_prefix "$@"
package_require "$PACKAGE_MSI" "$PACKAGE_MSI_FILES/qg58.exe" "$PACKAGE_MSI_FILES/qg58.ico"

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
products_key='HKLM\Software\Classes\Installer\Products'
program_dir=$WINE_PREFIX/drive_c/Program\ Files/qg58

# Windows' name of a Unix path: Wine's drive Z: is /.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# set_windows VERSION: the Windows version the prefix's programs see, and msiexec's VersionNT and
# ServicePackLevel with it: one of winecfg's (vista, win7 for Windows 7 SP1, win10) or win7-rtm,
# Windows 7 without a service pack, which winecfg does not offer: win7's values with those of the
# service pack taken out.
set_windows() {
  if [ "$1" = win7-rtm ]; then
    set_windows win7
    cat >"$E2E_TMP/win7-rtm.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion]
"CSDVersion"=""
"CurrentBuild"="7600"
"CurrentBuildNumber"="7600"

[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Windows]
"CSDVersion"=dword:00000000
REG
    wine_run reg import "$(windows_path "$E2E_TMP/win7-rtm.reg")" >/dev/null 2>&1 ||
      e2e_fail "the prefix could not be set to Windows 7 without a service pack"
  else
    wine_run winecfg -v "$1" >/dev/null 2>&1 || e2e_fail "winecfg -v $1 failed"
  fi
}

# msi STEP ARGS...: runs msiexec with ARGS quietly and with a full log, $E2E_OUT/$E2E_NAME-STEP.log;
# returns its exit code.
msi() {
  local step=$1
  shift
  wine_run msiexec "$@" /qn /l*v "$(windows_path "$E2E_OUT/$E2E_NAME-$step.log")" </dev/null
}

# expect_refused STEP WHAT MSI: msiexec /i of the package MSI fails, stopped by one of its launch
# conditions, before any change. Wine's log shows the last action begun, not the condition's
# message.
expect_refused() {
  local step=$1 what=$2 last_action
  if msi "$step" /i "$(windows_path "$3")"; then
    e2e_fail "msiexec /i of $what succeeded"
  fi
  last_action=$(grep -ao 'Action start [0-9:]*: [A-Za-z]*' "$E2E_OUT/$E2E_NAME-$step.log" | tail -n 1)
  [ "${last_action##* }" = LaunchConditions ] ||
    e2e_fail "msiexec did not stop $what at its launch conditions but after '$last_action' ($E2E_NAME-$step.log)"
}

# The values of the registry key KEY and its subkeys as "SUBKEY<TAB>NAME<TAB>VALUE" lines.
registry_values() {
  wine_run reg query "$1" /s 2>/dev/null | tr -d '\r' | awk -v OFS='\t' '
    /^HKEY_/ { key = $0; next }
    /^    [^ ]/ { line = substr($0, 5); split(line, field, /    /)
                  print key, field[1], substr(line, length(field[1]) + length(field[2]) + 9) }'
}

# The entries of the list of installed programs that are called qg58, as
# "KEY<TAB>DisplayVersion<TAB>Publisher<TAB>EstimatedSize<TAB>UninstallString" lines.
installed_entries() {
  registry_values "$uninstall_key" | awk -F'\t' -v OFS='\t' '
    { value[$1, $2] = $3; keys[$1] = 1 }
    END { for (key in keys) if (value[key, "DisplayName"] == "qg58")
            print key, value[key, "DisplayVersion"], value[key, "Publisher"],
                  value[key, "EstimatedSize"], value[key, "UninstallString"] }'
}

# expect_one_entry VERSION: the list of installed programs holds one qg58, of VERSION.
expect_one_entry() {
  local entries
  entries=$(installed_entries)
  [ "$(grep -c . <<<"$entries")" -eq 1 ] ||
    e2e_fail "the list of installed programs holds $(grep -c . <<<"$entries") entries called qg58, not one:
$entries"
  IFS=$'\t' read -r entry_key entry_version entry_publisher entry_size entry_uninstall <<<"$entries"
  [ "$entry_version" = "$1" ] ||
    e2e_fail "the installed qg58 has the version '$entry_version', not $1"
}

# The prefix as files and registry: every file and folder of drive C:, and every key and value of
# HKEY_LOCAL_MACHINE and HKEY_USERS, one a line. Left out: the keys of the devices that Wine
# writes anew each time its services start (display adapters, monitors, network cards), which
# change between any two snapshots.
snapshot() {
  local out=$1 hive
  (cd "$WINE_PREFIX/drive_c" && find . -mindepth 1 -printf '%y %P\n') | LC_ALL=C sort >"$out.files"
  for hive in HKLM HKU; do
    wine_run reg export "$hive" "$(windows_path "$out.$hive.reg")" /y >/dev/null 2>&1 ||
      e2e_fail "reg export $hive failed"
    iconv -f UTF-16 -t UTF-8 "$out.$hive.reg" | tr -d '\r'
  done | awk '
    /^\[/ { key = $0
            skip = key ~ /^\[HKEY_LOCAL_MACHINE\\(Hardware|System\\CurrentControlSet\\(Control\\(Class|Video|DeviceClasses|ServiceCurrent)|Enum))(\\|\])/ ||
                   key ~ /^\[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards(\\|\])/
            if (!skip) print key; next }
    !skip && NF { print key " " $0 }' | LC_ALL=C sort >"$out.registry"
}

# What the snapshot AFTER has that BEFORE has not, and the other way round, with the lines that
# may differ (ALLOWED, a file of exact lines) left out.
snapshot_changes() {
  local before=$1 after=$2 allowed=$3 part
  for part in files registry; do
    LC_ALL=C comm -13 "$before.$part" "$after.$part" | grep -vxF -f "$allowed" | sed 's/^/added: /'
    LC_ALL=C comm -23 "$before.$part" "$after.$part" | sed 's/^/gone: /'
  done
}

# The texts of a shortcut file: its target (in the system's code page), and in Unicode its
# working folder, description and icon.
shortcut_texts() { strings -a "$1" && strings -a -e l "$1"; }

# start_and_quit WHAT COMMAND...: starts the program by COMMAND, waits for its main window and
# ends it with Alt+Q; checks exit code 0. Sets MAIN_COMMAND and MAIN_FOLDER: the program file and
# the working folder of the process that showed the window.
start_and_quit() {
  local what=$1 main main_pid
  shift
  xdotool mousemove 1020 760
  "$@" </dev/null >"$E2E_OUT/$E2E_NAME.log" 2>&1 &
  E2E_PID=$!
  e2e_wait_until 30 "$what shows its main window QG58f1" package_main_window
  main=$(package_main_window)
  main_pid=$(xdotool getwindowpid "$main")
  MAIN_COMMAND=$(tr '\0' '\n' <"/proc/$main_pid/cmdline" | head -n 1)
  MAIN_FOLDER=$(realpath "/proc/$main_pid/cwd")
  package_quit_main_window "$main"
  e2e_expect_exit 0
}

# --- Before: the new prefix, with the program shown once from the build, for the keys of the
# display that Wine writes when a first window opens; and a package of a lower version made from
# the same source. The prefix is Windows Vista here, which the installer refuses, and again for
# the uninstall, which that launch condition must not stop, and the snapshot after it.
set_windows vista
start_and_quit "the program from the build" wine_run "$QG58"
snapshot "$E2E_TMP/before"
lower=0.9
[ "$(printf '%s\n' "$lower" "$QG58_VERSION" | sort -V | head -n 1)" = "$lower" ] &&
  [ "$lower" != "$QG58_VERSION" ] || e2e_fail "the test's lower version $lower is not below $QG58_VERSION"
lower_msi=$E2E_TMP/qg58-$lower-x64.msi
(cd "$PACKAGE_MSI_FILES" && wixl -a x64 -D Version=$lower -D "ProductCode=$(cat /proc/sys/kernel/random/uuid)" \
  -o "$lower_msi" "$QG58_SOURCE/app/qg58.wxs") || e2e_fail "wixl could not make the installer of version $lower"

# --- Windows before 7 SP1: refused at the launch conditions, with the message that the package's
# table holds (Wine's log does not show it), and nothing is installed.
command -v msiinfo >/dev/null || e2e_fail "msiinfo is missing (Debian package msitools)"
message='qg58 needs Windows 7 Service Pack 1 or later.'
msiinfo export "$PACKAGE_MSI" LaunchCondition | tr -d '\r' | awk -F'\t' -v message="$message" '
  $2 == message { found = 1 } END { exit !found }' ||
  e2e_fail "the installer has no launch condition with the message '$message'"
# expect_not_installed WINDOWS: the refused install on WINDOWS left no qg58 behind.
expect_not_installed() {
  [ -z "$(installed_entries)" ] && [ ! -e "$program_dir" ] ||
    e2e_fail "the refused install on $1 left qg58 installed"
}
# The prefix is Vista already.
expect_refused install-vista "$QG58_VERSION on Windows Vista" "$PACKAGE_MSI"
expect_not_installed "Windows Vista"
set_windows win7-rtm
expect_refused install-win7-rtm "$QG58_VERSION on Windows 7 without a service pack" "$PACKAGE_MSI"
expect_not_installed "Windows 7 without a service pack"

# --- The lower version on Windows 7 SP1, then this one over it on Windows 10.
set_windows win7
msi install-lower /i "$(windows_path "$lower_msi")" || e2e_fail "msiexec /i of version $lower failed (exit code $?)"
expect_one_entry "$lower"
set_windows win10
msi install /i "$(windows_path "$PACKAGE_MSI")" ||
  e2e_fail "msiexec /i $PACKAGE_MSI over version $lower failed (exit code $?)"
expect_one_entry "$QG58_VERSION"
e2e_log "installed $QG58_VERSION over $lower: one entry, $entry_key"

# The program, alone in its folder.
cmp -s "$program_dir/qg58.exe" "$QG58" || e2e_fail "C:\\Program Files\\qg58\\qg58.exe is not the packaged program"
[ "$(ls -A "$program_dir")" = qg58.exe ] ||
  e2e_fail "C:\\Program Files\\qg58 holds more than qg58.exe: $(ls -A "$program_dir" | tr '\n' ' ')"

# The entry in the list of installed programs: name (above), version, publisher, the icon, the
# uninstall command. Wine leaves the size 0 where Windows adds up the installed files.
[ "$entry_publisher" = "qg58 maintainers" ] || e2e_fail "the entry's publisher is '$entry_publisher'"
product_code=${entry_key##*\\}
[[ "$entry_uninstall" == *"/X$product_code" ]] ||
  e2e_fail "the entry's uninstall command '$entry_uninstall' does not remove $product_code"
[[ "$entry_size" =~ ^0x[0-9a-f]+$ ]] || e2e_fail "the entry has no estimated size: '$entry_size'"
product_icon=$(registry_values "$products_key" | awk -F'\t' '
  { value[$1, $2] = $3; keys[$1] = 1 }
  END { for (key in keys) if (value[key, "ProductName"] == "qg58") print value[key, "ProductIcon"] }')
icon_file=$WINE_PREFIX/drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$product_icon")
cmp -s "$icon_file" "$PACKAGE_MSI_FILES/qg58.ico" ||
  e2e_fail "the entry's icon '$product_icon' is not the program's icon"

# The shortcut: per machine on Windows (ProgramData); Wine puts it into the user's Start menu.
mapfile -t shortcuts < <(find "$WINE_PREFIX/drive_c/ProgramData" "$WINE_PREFIX/drive_c/users" \
  -path '*/Start Menu/Programs/*' -name '*.lnk' 2>/dev/null)
[ ${#shortcuts[@]} -eq 1 ] && [ "${shortcuts[0]##*/}" = qg58.lnk ] ||
  e2e_fail "the Start menu holds ${#shortcuts[@]} shortcuts, not one qg58.lnk: ${shortcuts[*]}"
e2e_log "the shortcut: ${shortcuts[0]#"$WINE_PREFIX/"}"
texts=$(shortcut_texts "${shortcuts[0]}")
grep -qF 'C:\Program Files\qg58\qg58.exe' <<<"$texts" ||
  e2e_fail "the shortcut does not lead to C:\\Program Files\\qg58\\qg58.exe: $texts"
grep -qF "$product_icon" <<<"$texts" || e2e_fail "the shortcut's icon is not $product_icon: $texts"

# --- The lower version again: refused, with the installer's message, and nothing changes.
expect_refused install-lower-again "version $lower over $QG58_VERSION" "$lower_msi"
expect_one_entry "$QG58_VERSION"
cmp -s "$program_dir/qg58.exe" "$QG58" || e2e_fail "version $lower's refused install changed qg58.exe"

# --- The shortcut starts the installed program, in its folder; Alt+Q ends it with exit code 0.
start_and_quit "the shortcut's program" wine_run start /wait /unix "${shortcuts[0]}"
[ "$MAIN_COMMAND" = 'C:\Program Files\qg58\qg58.exe' ] ||
  e2e_fail "the main window is not the installed program's but $MAIN_COMMAND's"
[ "$MAIN_FOLDER" = "$(realpath "$program_dir")" ] ||
  e2e_fail "the program started in $MAIN_FOLDER, not in its folder"

# --- Uninstall, on Vista: every file, folder, shortcut and registry value the install made is gone.
set_windows vista
msi uninstall /x "$(windows_path "$PACKAGE_MSI")" || e2e_fail "msiexec /x failed (exit code $?)"
[ -z "$(installed_entries)" ] || e2e_fail "qg58 is still in the list of installed programs"
snapshot "$E2E_TMP/after"
# The Windows Installer's own folder and keys: made empty by the first install of any package,
# and kept, as on Windows.
cat >"$E2E_TMP/allowed" <<'ALLOWED'
d windows/Installer
[HKEY_LOCAL_MACHINE\Software\Classes\Installer]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\Features]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products]
[HKEY_LOCAL_MACHINE\Software\Classes\Installer\UpgradeCodes]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UpgradeCodes]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Components]
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Installer\UserData\S-1-5-18\Products]
ALLOWED
changes=$(snapshot_changes "$E2E_TMP/before" "$E2E_TMP/after" "$E2E_TMP/allowed")
[ -z "$changes" ] || e2e_fail "after msiexec /x the prefix is not as before the install:
$changes"
e2e_log "installed, upgraded, started from its shortcut and removed without a trace"
