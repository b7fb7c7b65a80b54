# shellcheck shell=bash
# Orca, the screen reader of GNOME, as a user has it, with what it says written down as text: a
# session bus of the test's own carrying the accessibility bus, speech-dispatcher whose one
# synthesiser appends every utterance to a file, and Orca with preferences of the test's own, on
# the X display in DISPLAY. Sourced by the tests that listen to it; tools/x-display.sh's waits
# must be sourced first.
#   orca_start FOLDER RUNTIME  starts them all, with their logs and files in FOLDER and their
#                         sockets in the folder RUNTIME (whose path must be short, as a socket's
#                         is), and waits until Orca says it is on; exports the session's
#                         environment for the programs Orca is to read
#   orca_mark             prints a mark of what Orca has said so far
#   orca_said_since MARK  prints what Orca said after MARK, one utterance a line
#   orca_wait_said SECONDS MARK UTTERANCE...  waits until Orca said each UTTERANCE after MARK, a
#                         whole line but for a full stop at its end; says on standard error what it
#                         waited for, and what Orca said, in vain
#   orca_wait_said_with SECONDS MARK TEXT...  the same for utterances that hold each TEXT
#   orca_count MARK UTTERANCE  prints how often Orca said UTTERANCE after MARK
#   orca_count_with MARK TEXT  prints in how many utterances after MARK Orca said TEXT
#   orca_wait_quiet SECONDS QUIET  waits until Orca has said nothing for QUIET seconds, at most
#                         SECONDS: all it had to say of what came before has been said
#   orca_keys KEY...      presses each key or chord (xdotool's names: Tab, ctrl+Right) as a user
#                         does, the modifiers held down a moment before and after the key
#   orca_stop             ends what orca_start started
ORCA_PIDS=()
ORCA_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

orca_start() {
  ORCA_DIR=$1
  ORCA_SAID=$ORCA_DIR/said.txt
  local tool code=0
  for tool in dbus-daemon:dbus speech-dispatcher:speech-dispatcher orca:orca \
    /usr/libexec/at-spi-bus-launcher:at-spi2-core; do
    qg58x_need "${tool%%:*}" "${tool#*:}" || return 1
  done
  mkdir -p "$ORCA_DIR/services" "$ORCA_DIR/home" "$ORCA_DIR/speech/modules" \
    "$ORCA_DIR/speech-logs" "$ORCA_DIR/prefs"
  ORCA_RUN=$2
  mkdir -p "$ORCA_RUN"
  chmod 700 "$ORCA_RUN"
  : >"$ORCA_SAID"
  # Nothing of the machine's own session or the user's settings: the test's home and runtime
  # folder, and GSettings kept in memory.
  export HOME=$ORCA_DIR/home XDG_RUNTIME_DIR=$ORCA_RUN GSETTINGS_BACKEND=memory
  export XDG_CONFIG_HOME=$ORCA_DIR/home/.config XDG_DATA_HOME=$ORCA_DIR/home/.local/share
  unset XDG_CONFIG_DIRS SPEECHD_ADDRESS AT_SPI_BUS_ADDRESS
  export NO_AT_BRIDGE=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

  # The session bus starts the accessibility bus when it is first asked for it.
  cp /usr/share/dbus-1/services/org.a11y.Bus.service "$ORCA_DIR/services/"
  qg58x_session_bus "$ORCA_DIR" session-bus "unix:dir=$ORCA_RUN" "$ORCA_DIR/services" || code=$?
  [ -z "$QG58X_BUS_PID" ] || ORCA_PIDS+=("$QG58X_BUS_PID")
  [ "$code" -eq 0 ] || return 1
  export DBUS_SESSION_BUS_ADDRESS=$QG58X_BUS
  # Programs put themselves on the accessibility bus only while it says it is on, as a desktop
  # with a screen reader says.
  qg58x_wait 10 "the accessibility bus is on" orca_enable_accessibility || return 1

  # speech-dispatcher's one synthesiser writes each utterance as a line of the file (one for each
  # line of a text with line breaks), in one write: speech-dispatcher ends it at once when Orca
  # interrupts its speech.
  cat >"$ORCA_DIR/speech/say" <<SAY
#!/bin/sh
printf '%s\n' "\$(printf '%s' "\$1" | tr '\n' ' ' | sed 's/ *\$//')" >>"$ORCA_SAID"
SAY
  chmod +x "$ORCA_DIR/speech/say"
  cat >"$ORCA_DIR/speech/speechd.conf" <<CONF
AddModule "textlog" "sd_generic" "textlog.conf"
DefaultModule textlog
LanguageDefaultModule "en" "textlog"
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
CONF
  cat >"$ORCA_DIR/speech/modules/textlog.conf" <<CONF
GenericExecuteSynth "$ORCA_DIR/speech/say \'\$DATA\'"
# One utterance, one line: not cut into pieces after some hundred characters or at punctuation,
# but at a tilde, which the programs never say.
GenericMaxChunkLength 1000000
GenericDelimiters "~"
GenericPunctNone ""
GenericPunctSome ""
GenericPunctMost ""
GenericPunctAll ""
AddVoice "en" "MALE1" "en"
CONF
  speech-dispatcher -s -t 0 -C "$ORCA_DIR/speech" -L "$ORCA_DIR/speech-logs" \
    </dev/null >"$ORCA_DIR/speech-dispatcher.log" 2>&1 &
  ORCA_PIDS+=($!)
  qg58x_wait 10 "speech-dispatcher listens" test -S "$ORCA_RUN/speech-dispatcher/speechd.sock" ||
    return 1

  # Orca's preferences: speech through speech-dispatcher; no braille, and no echo of the keys
  # typed, so that what it says is what it reads of the program.
  cp "$ORCA_HERE/user-settings.conf" "$ORCA_DIR/prefs/"
  # Orca refuses to start while any other Orca of the same user runs on the machine (it asks
  # pgrep), whatever its display and session; the tests run several at once, each in a session
  # of its own. Its pgrep sees the Orcas of this session alone.
  mkdir -p "$ORCA_DIR/bin"
  cat >"$ORCA_DIR/bin/pgrep" <<'PGREP'
#!/bin/sh
for pid in $(/usr/bin/pgrep "$@"); do
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null |
    grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" && echo "$pid"
done
exit 0
PGREP
  chmod +x "$ORCA_DIR/bin/pgrep"
  # The accessibility bus's registry tells when Orca listens to the programs' events, which it
  # registers there before it says it is on.
  : >"$ORCA_SAID"
  PATH=$ORCA_DIR/bin:$PATH orca -u "$ORCA_DIR/prefs" --debug-file="$ORCA_DIR/orca-debug.txt" \
    </dev/null >>"$ORCA_DIR/orca.log" 2>&1 &
  ORCA_PID=$!
  ORCA_PIDS+=("$ORCA_PID")
  orca_wait_said 30 0 "Screen reader on" &&
    qg58x_wait 30 "Orca listens to the programs' windows" orca_listens && return 0
  return 1
}

# orca_listens: the accessibility bus's registry has a listener for the windows' activation.
orca_listens() {
  local bus
  bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | sed -n 's/^ *//p')
  [ -n "$bus" ] &&
    dbus-send --bus="$bus" --print-reply --dest=org.a11y.atspi.Registry \
      /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null |
    grep -q '"Window:Activate:"'
}

orca_enable_accessibility() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null 2>&1
}

orca_mark() { wc -l <"$ORCA_SAID"; }

orca_said_since() { tail -n +$(($1 + 1)) "$ORCA_SAID"; }

orca_count() { orca_said_since "$1" | sed 's/\.$//' | grep -cxF -- "$2" || true; }

orca_count_with() { orca_said_since "$1" | grep -cF -- "$2" || true; }

orca_quiet_for() {
  local quiet=$1 changed
  changed=$(stat -c %Y "$ORCA_SAID")
  [ $(($(date +%s) - changed)) -ge "$quiet" ]
}

orca_wait_quiet() {
  qg58x_wait "$1" "Orca says nothing for $2 s" orca_quiet_for "$2"
}

# orca_has_said COUNT MARK ITEM...: COUNT (orca_count or orca_count_with) finds each ITEM after
# MARK.
orca_has_said() {
  local count=$1 mark=$2 item
  shift 2
  for item in "$@"; do
    [ "$("$count" "$mark" "$item")" -gt 0 ] || return 1
  done
}

orca_wait_said() { orca_wait_for orca_count "$@"; }
orca_wait_said_with() { orca_wait_for orca_count_with "$@"; }

orca_wait_for() {
  local count=$1 seconds=$2 mark=$3
  shift 3
  qg58x_wait "$seconds" "Orca says $*" orca_has_said "$count" "$mark" "$@" 2>/dev/null && return 0
  qg58x_say "waited ${seconds}s in vain until Orca said each of: $(printf "'%s' " "$@"); it said:"
  orca_said_since "$mark" | sed 's/^/  | /' >&2
  return 1
}

# Orca reads a modifier from the key events it sees; xdotool's chord, modifier and key at once,
# reaches it now and again as the key alone. And it reads a caret's move by the modifiers held
# when it takes the move from its queue: on a loaded machine that can come after a quick release
# of the modifier, and Ctrl+Right is read as a move by one character. So the modifiers stay down
# until Orca has handled what the key did: until its log has stood still for a moment, 5 s at
# most.
orca_keys() {
  local chord modifiers modifier
  for chord in "$@"; do
    IFS=+ read -r -a modifiers <<<"$chord"
    unset 'modifiers[-1]'
    for modifier in "${modifiers[@]}"; do xdotool keydown "$modifier"; done
    [ ${#modifiers[@]} -eq 0 ] || sleep 0.1
    xdotool key "${chord##*+}"
    [ ${#modifiers[@]} -eq 0 ] || orca_wait_idle 5
    for modifier in "${modifiers[@]}"; do xdotool keyup "$modifier"; done
  done
}

# orca_wait_idle SECONDS: waits until Orca's log has not grown for 0.3 s, SECONDS at most.
orca_wait_idle() {
  local deadline=$((SECONDS + $1)) size before=-1
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.3
    size=$(stat -c %s "$ORCA_DIR/orca-debug.txt" 2>/dev/null || echo 0)
    [ "$size" != "$before" ] || return 0
    before=$size
  done
}

orca_stop() {
  local i
  # Orca keeps nothing that its end could lose, and takes seconds over it.
  if [ -n "${ORCA_PID:-}" ]; then
    { kill -KILL "$ORCA_PID" && wait "$ORCA_PID"; } 2>/dev/null || true
  fi
  for ((i = ${#ORCA_PIDS[@]} - 1; i >= 0; i--)); do
    qg58x_stop "${ORCA_PIDS[$i]}"
  done
  ORCA_PIDS=()
}
