# shellcheck shell=bash
# The X helpers of the run command, the end-to-end tests and the benchmark, sourced by each: a
# virtual display managed by a window manager (openbox unless QG58X_WM chooses another), the
# program's windows, their pixels and screenshots. Every wait has a deadline and says on standard
# error what it waited for in vain.
#
# QG58X_WHO names the caller in messages; QG58X_POLL is the pause between two tries of a wait.
: "${QG58X_WHO:=qg58}"
: "${QG58X_POLL:=0.05}"

qg58x_say() { echo "$QG58X_WHO: $*" >&2; }

# qg58x_wait SECONDS WHAT COMMAND...: runs COMMAND until it succeeds. After SECONDS it says that
# it waited in vain until WHAT and returns 1; a COMMAND that returns 125 (what it waits for can no
# longer come) ends the wait at once.
qg58x_wait() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds)) code
  while true; do
    if "$@"; then return 0; else code=$?; fi
    [ "$code" -ne 125 ] || return 1
    if [ "$SECONDS" -ge "$deadline" ]; then
      qg58x_say "waited ${seconds}s in vain until $what"
      return 1
    fi
    sleep "$QG58X_POLL"
  done
}

# qg58x_need TOOL PACKAGE...: returns 1, naming the packages, when a tool is not installed.
qg58x_need() {
  local tool=$1
  shift
  command -v "$tool" >/dev/null && return 0
  qg58x_say "$tool is not installed (Debian packages: $*)"
  return 1
}

# QG58X_WM chooses the window manager: openbox (the default, with its thin frame), openbox-tall
# (openbox with a 46-pixel title bar, about GNOME's and KDE's with large text), xfwm4 (Xfce's),
# metacity (GNOME's classic one), mutter (GNOME's, on X) or kwin (KDE's, on X), each with its
# defaults as Debian packages it. Those but openbox get a D-Bus session bus of their own, as on a
# desktop, which ends with them.
: "${QG58X_WM:=openbox}"

# qg58x_wm_command LOG_FOLDER: sets QG58X_WM_COMMAND, the command that starts QG58X_WM, and
# QG58X_WM_TOOL "TOOL PACKAGE"; returns 1 with a message for a window manager it does not know.
qg58x_wm_command() {
  case $QG58X_WM in
    openbox) QG58X_WM_COMMAND=(openbox --sm-disable) QG58X_WM_TOOL="openbox openbox" ;;
    openbox-tall)
      # The title font at 22 points makes the title bar 46 pixels high.
      sed '/<font place="\(Active\|Inactive\)Window">/,/<\/font>/s|<size>[0-9]*</size>|<size>22</size>|' \
        /etc/xdg/openbox/rc.xml >"$1/openbox-tall.xml" || return 1
      QG58X_WM_COMMAND=(openbox --sm-disable --config-file "$1/openbox-tall.xml")
      QG58X_WM_TOOL="openbox openbox"
      ;;
    xfwm4) QG58X_WM_COMMAND=(xfwm4 --compositor=off) QG58X_WM_TOOL="xfwm4 xfwm4" ;;
    metacity) QG58X_WM_COMMAND=(metacity --sm-disable) QG58X_WM_TOOL="metacity metacity" ;;
    mutter) QG58X_WM_COMMAND=(mutter --x11 --replace --sm-disable) QG58X_WM_TOOL="mutter mutter" ;;
    kwin)
      QG58X_WM_COMMAND=(env QT_QPA_PLATFORM=xcb kwin_x11 --replace)
      QG58X_WM_TOOL="kwin_x11 kwin-x11"
      ;;
    *)
      qg58x_say "no window manager '$QG58X_WM'" \
        "(QG58X_WM: openbox, openbox-tall, xfwm4, metacity, mutter or kwin)"
      return 1
      ;;
  esac
}

# qg58x_start_display LOG_FOLDER: starts Xvfb on a free display and the window manager QG58X_WM
# on it, waits until both are ready and exports DISPLAY. Sets QG58X_XVFB_PID, QG58X_WM_PID and
# QG58X_WM_BUS_PID; the logs go into LOG_FOLDER. Returns 1 with a message (and the logs) when
# either does not come up.
qg58x_start_display() {
  local logs=$1
  qg58x_wm_command "$logs" || return 1
  # shellcheck disable=SC2086
  qg58x_need Xvfb xvfb xauth && qg58x_need $QG58X_WM_TOOL && qg58x_need xdpyinfo x11-utils ||
    return 1
  # Xvfb picks the first free display itself and writes its number once it accepts connections.
  : >"$logs/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset \
    3>"$logs/display" </dev/null >"$logs/xvfb.log" 2>&1 &
  QG58X_XVFB_PID=$!
  QG58X_WM_PID=
  QG58X_WM_BUS_PID=
  if ! qg58x_wait 20 "Xvfb reports its display" qg58x_display_reported "$logs"; then
    qg58x_show_logs "$logs"
    return 1
  fi
  export DISPLAY=":$(<"$logs/display")"
  if ! qg58x_wait 20 "display $DISPLAY answers" eval 'xdpyinfo >/dev/null 2>&1'; then
    qg58x_show_logs "$logs"
    return 1
  fi
  local bus=()
  if [ "$QG58X_WM" != openbox ] && [ "$QG58X_WM" != openbox-tall ]; then
    qg58x_start_bus "$logs" || return 1
    bus=("DBUS_SESSION_BUS_ADDRESS=$QG58X_WM_BUS")
  fi
  # No accessibility bridge: the window manager's toolkit would otherwise start an accessibility
  # bus of its own, which the tests' screen reader could take for the program's.
  env "${bus[@]}" NO_AT_BRIDGE=1 GTK_A11Y=none "${QG58X_WM_COMMAND[@]}" </dev/null \
    >"$logs/$QG58X_WM.log" 2>&1 &
  QG58X_WM_PID=$!
  if ! qg58x_wait 30 "$QG58X_WM manages $DISPLAY" qg58x_managed; then
    qg58x_show_logs "$logs"
    return 1
  fi
}

# qg58x_start_bus LOG_FOLDER: a D-Bus session bus for the window manager; sets QG58X_WM_BUS (its
# address) and QG58X_WM_BUS_PID. Of the services it starts on request it has only those that
# give the window managers their settings and keys (xfwm4's, and kwin's shortcuts, Alt+F4 among
# them): those of a desktop session (kwin asks for KDE's splash screen) would outlive it.
qg58x_start_bus() {
  local service code=0
  mkdir -p "$1/wm-services"
  for service in org.xfce.Xfconf org.kde.kglobalaccel; do
    [ ! -f "/usr/share/dbus-1/services/$service.service" ] ||
      cp "/usr/share/dbus-1/services/$service.service" "$1/wm-services/"
  done
  qg58x_session_bus "$1" wm-bus unix:tmpdir=/tmp "$1/wm-services" || code=$?
  QG58X_WM_BUS=$QG58X_BUS QG58X_WM_BUS_PID=$QG58X_BUS_PID
  [ "$code" -eq 0 ] || qg58x_show_logs "$1"
  return "$code"
}

# qg58x_session_bus FOLDER NAME LISTEN SERVICES: starts a D-Bus session bus of the caller's own
# that listens at LISTEN (a D-Bus address: unix:dir=FOLDER, unix:tmpdir=FOLDER) and starts on
# request the services of the folder SERVICES, with its files FOLDER/NAME.conf, NAME.log and
# NAME-address; waits until it tells its address. Sets QG58X_BUS (the address) and
# QG58X_BUS_PID.
qg58x_session_bus() {
  local folder=$1 name=$2
  QG58X_BUS='' QG58X_BUS_PID=''
  qg58x_need dbus-daemon dbus || return 1
  cat >"$folder/$name.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>$3</listen>
  <servicedir>$4</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  : >"$folder/$name-address"
  dbus-daemon --config-file="$folder/$name.conf" --nofork --nopidfile --print-address=3 \
    3>"$folder/$name-address" </dev/null >"$folder/$name.log" 2>&1 &
  QG58X_BUS_PID=$!
  qg58x_wait 10 "the D-Bus session bus $folder/$name tells its address" \
    test -s "$folder/$name-address" || return 1
  QG58X_BUS=$(head -n 1 "$folder/$name-address")
}

qg58x_display_reported() {
  kill -0 "$QG58X_XVFB_PID" 2>/dev/null || {
    qg58x_say "Xvfb ended before it was ready"
    return 125
  }
  [ -n "$(cat "$1/display" 2>/dev/null)" ]
}

qg58x_managed() {
  kill -0 "$QG58X_WM_PID" 2>/dev/null || {
    qg58x_say "$QG58X_WM ended before it managed the display"
    return 125
  }
  # The check window, once the window manager has named it there, tells that it manages the
  # display.
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '= "'
}

qg58x_show_logs() {
  local log
  for log in "$1"/*.log; do
    [ -s "$log" ] && sed "s|^|$QG58X_WHO: $(basename "$log" .log): |" "$log" >&2
  done
  return 0
}

# qg58x_stop PID: ends the process politely, after 5 s by force.
qg58x_stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  local i
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

qg58x_stop_display() {
  qg58x_stop "${QG58X_WM_PID:-}"
  qg58x_stop "${QG58X_WM_BUS_PID:-}"
  qg58x_stop "${QG58X_XVFB_PID:-}"
  QG58X_WM_PID=
  QG58X_WM_BUS_PID=
  QG58X_XVFB_PID=
}

# qg58x_search ARGS...: prints the ids of the windows that xdotool search ARGS finds, one a line;
# returns 1 when it finds none. xdotool gives up with an X error when a window of the display
# goes away while it looks at it (a frame that the window manager drops, a hint), and then it
# looks again, ten times at most.
qg58x_search() {
  local said tries
  for ((tries = 0; tries < 10; tries++)); do
    said=$(xdotool search "$@" 2>&1)
    grep -q '^X Error of failed request' <<<"$said" && continue
    grep -x '[0-9][0-9]*' <<<"$said"
    return
  done
  return 1
}

# qg58x_find_window PID TITLE: prints the id of the process's mapped window with this exact title;
# returns 1 when there is none.
qg58x_find_window() {
  local ids
  ids=$(qg58x_search --all --onlyvisible --pid "$1" --name "^$2\$") || return 1
  head -n 1 <<<"$ids"
}

# qg58x_wait_window SECONDS PID TITLE: waits until that window is mapped and prints its id.
qg58x_wait_window() {
  qg58x_wait "$1" "the window $3 is mapped" qg58x_find_window "$2" "$3"
}

# Prints "x y width height" of the client area of window W on the screen.
qg58x_client_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^  Width:/ { w = $NF }
    /^  Height:/ { h = $NF }
    END { if (w == "") exit 1; print x, y, w, h }'
}

# Prints "left right top bottom" of the frame the window manager gave window W; returns 1 while
# it has none.
qg58x_frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  [ -n "$extents" ] || return 1
  echo "$extents"
}

# Prints "x y width height" of window W with its frame.
qg58x_outer_geometry() {
  local x y w h left right top bottom geometry extents
  geometry=$(qg58x_client_geometry "$1") || return 1
  extents=$(qg58x_frame_extents "$1") || return 1
  read -r x y w h <<<"$geometry"
  read -r left right top bottom <<<"$extents"
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

# qg58x_pixel W X Y: prints "r g b" of the pixel at client position X,Y of window W.
qg58x_pixel() {
  local bytes
  bytes=$(import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- 2>/dev/null |
    od -An -v -tu1) || return 1
  [ -n "$bytes" ] || return 1
  echo $bytes
}

# qg58x_capture W FILE: the client area of W as raw 8-bit RGB; prints its width.
qg58x_capture() {
  local x y w h geometry
  geometry=$(qg58x_client_geometry "$1") || return 1
  read -r x y w h <<<"$geometry"
  import -window "$1" -depth 8 "rgb:$2" 2>/dev/null || return 1
  [ "$(stat -c %s "$2")" -eq $((w * h * 3)) ] || return 1
  echo "$w"
}

# qg58x_screenshot W FILE: window W as it stands on the screen, frame and title bar included, as
# an image file (PNG for a .png name).
qg58x_screenshot() {
  local x y w h geometry
  geometry=$(qg58x_outer_geometry "$1") || return 1
  read -r x y w h <<<"$geometry"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2" 2>/dev/null
}
