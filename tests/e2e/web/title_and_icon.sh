#!/usr/bin/env bash
# title_and_icon.sh PAGE [file]: the page PAGE (served, or with "file" opened from the disk), once
# its program has started, has the application's title "Qg58", and its <link rel=icon> names a
# PNG picture, square, that the browser can load.
E2E_ADAPTER=web
QG58=$1
E2E_WEB_OPEN=${2:-}
source "$(dirname "$0")/../lib.sh"

e2e_start_program
title=$(web_title) || e2e_fail "$(e2e_why)"
[ "$title" = Qg58 ] || e2e_fail "the page's title is '$title', not Qg58"

kind=$(web_icon "$E2E_TMP/icon") || e2e_fail "$(e2e_why)"
[ "$kind" = image/png ] || e2e_fail "the page's icon link gives the type '$kind', not image/png"
# A PNG file: its signature, then the header chunk with the width and the height.
read -ra bytes <<<"$(od -An -v -tu1 -N24 "$E2E_TMP/icon" | tr -s ' \n' ' ')"
signature="${bytes[*]:0:8} ${bytes[*]:12:4}"
[ "$signature" = "137 80 78 71 13 10 26 10 73 72 68 82" ] ||
  e2e_fail "the page's icon is no PNG file (it begins ${bytes[*]:0:16})"
width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
[ "$width" -gt 0 ] && [ "$width" = "$height" ] ||
  e2e_fail "the page's icon is $width x $height pixels, not square"
