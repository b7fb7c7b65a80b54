# The helpers the start-up timings share (xvfb_timings.sh, wine_timings.sh), sourced after
# tools/x-display.sh.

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
