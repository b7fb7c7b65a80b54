# The helpers the start-up timings share (xvfb_timings.sh, wine_timings.sh), sourced after
# tools/x-display.sh: a folder of the run's own (work), the program under measure (pid), and the
# start of a program until its window is painted, through BENCH_LAUNCH, the command a program of
# the measured system runs under (none for a Linux program).
BENCH_LAUNCH=()
work=$(mktemp -d "${TMPDIR:-/tmp}/qg58-bench.XXXXXX")
pid=
finish() {
  qg58x_stop "$pid"
  rm -rf "$work"
}
trap finish EXIT

now_ns() { date +%s%N; }

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

fail() {
  qg58x_say "$*"
  exit 1
}

# block W X Y: the 2 x 2 pixels at client position X,Y of window W as "r g b" lines.
block() {
  import -window "$1" -crop "2x2+$2+$3" +repage -depth 8 rgb:- 2>/dev/null | od -An -v -tu1 -w3
}

# Painted: the four pixels are one colour that is not black (what an unpainted window or the
# root's weave shows), and that colour when one is given.
painted() {
  local pixels
  pixels=$(block "$1" "$2" "$3") || return 1
  [ "$(sort -u <<<"$pixels" | wc -l)" -eq 1 ] || return 1
  [ "$(awk '{ print $1 + $2 + $3 }' <<<"$pixels" | head -n 1)" -gt 0 ] || return 1
  [ -z "${4:-}" ] || [ "$(head -n 1 <<<"$pixels" | xargs)" = "$4" ]
}

# start PROGRAM TITLE X Y [COLOUR]: starts the program and waits until its window is mapped and
# painted at X,Y; sets pid, window and millis (the time that took).
start() {
  local t0
  t0=$(now_ns)
  "${BENCH_LAUNCH[@]}" "$1" </dev/null >/dev/null 2>&1 &
  pid=$!
  window=$(qg58x_wait_window 30 "$pid" "$2") || fail "$1 showed no window $2"
  qg58x_wait 30 "$2 is painted" painted "$window" "$3" "$4" "${5:-}" || fail "$2 was not painted"
  millis=$((($(now_ns) - t0) / 1000000))
}

stop() {
  qg58x_stop "$pid"
  pid=
}
