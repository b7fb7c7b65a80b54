#!/usr/bin/env bash
# At 192 pixels per inch the layout grows and the picture stays sharp: the picture control is
# 600 x 400 device pixels, and "&Do It" (Alt+D) shows the default curve in it with each of the
# picture's pixels a block of 2 x 2 device pixels of one colour. The places of the controls scale
# with the font's text height, which a bitmap font does not double. The resolution is the prefix's
# setting for the user, set for this test alone and put back afterwards.
source "$(dirname "$0")/lib.sh"

DESKTOP='HKCU\Control Panel\Desktop'
# Empty when the prefix has no setting of its own.
previous=$({ wine_run reg query "$DESKTOP" /v LogPixels 2>/dev/null || true; } |
  awk '$1 == "LogPixels" { print $3 }' | tr -d '\r')

put_resolution_back() {
  if [ -n "$previous" ]; then
    wine_run reg add "$DESKTOP" /v LogPixels /t REG_DWORD /d "$((previous))" /f >/dev/null 2>&1
  else
    wine_run reg delete "$DESKTOP" /v LogPixels /f >/dev/null 2>&1
  fi
}
# The program ends before the setting goes back, and the test's own ending follows with its code.
finish() {
  local code=$?
  qg58x_stop "$E2E_PID"
  E2E_PID=
  put_resolution_back
  (exit "$code")
  e2e_finish
}
trap finish EXIT
wine_run reg add "$DESKTOP" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  e2e_fail "the resolution could not be set in the prefix"

e2e_start_program
# At twice its size the main window reaches beyond the right edge of the display: to the corner.
xdotool windowmove "$MAIN" 0 0
e2e_wait_until 5 "the main window has moved to the corner" \
  eval '[ "$(e2e_client_geometry "$MAIN" | cut -d" " -f1)" -lt 20 ]'
e2e_activate "$MAIN"
wine_list
picture=$(awk -F'\t' '$1 == "control" { for (i = 2; i <= NF; i++) if ($i ~ /^place=[0-9]+ [0-9]+ 600 400$/) print }' \
  "$E2E_TMP/inspect")
[ -n "$picture" ] && [ "$(wc -l <<<"$picture")" -eq 1 ] ||
  e2e_fail "the main window has no single control of 600 x 400, the picture at twice its size"
read -r left top _ <<<"$(wine_field "$picture" place)"

wine_default_curve | awk '{ blue[$2, $1] = 1 }
  END { for (r = 0; r < 200; r++) { row = ""; for (c = 0; c < 300; c++) row = row ((r, c) in blue ? "#" : "."); print row } }' \
  >"$E2E_TMP/expected"

# The picture as 200 rows of 300 blocks: '.' white, '#' pure blue, '?' another colour and '+' a
# block whose four device pixels differ.
blocks_are_the_default_curve() {
  local width
  width=$(e2e_capture "$MAIN" "$E2E_TMP/main.rgb") || return 1
  e2e_pixels "$E2E_TMP/main.rgb" "$width" "$left" "$top" 600 400 |
    awk '{ c = int($1 / 2); r = int($2 / 2); colour = $3 " " $4 " " $5
           if (!((r, c) in first)) first[r, c] = colour; else if (first[r, c] != colour) mixed[r, c] = 1 }
         END { for (r = 0; r < 200; r++) { row = ""
                 for (c = 0; c < 300; c++) {
                   k = first[r, c]
                   row = row (((r, c) in mixed) ? "+" : k == "255 255 255" ? "." : k == "0 0 255" ? "#" : "?") }
                 print row } }' >"$E2E_TMP/blocks"
  cmp -s "$E2E_TMP/blocks" "$E2E_TMP/expected" || {
    echo "$(diff "$E2E_TMP/blocks" "$E2E_TMP/expected" | grep -c '^<') rows of blocks differ from the default curve" >"$E2E_WHY"
    return 1
  }
}

e2e_key alt+d
e2e_wait_until 5 "the default curve shows in blocks of 2 x 2" blocks_are_the_default_curve
