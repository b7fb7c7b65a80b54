#!/usr/bin/env bash
# dpi_change.sh LAYOUT_AT_START DPI_TESTS: starts at 144 and at 192 DPI (the prefix's setting, for
# this test alone) give both windows' layouts; then, back at the prefix's own resolution, the
# windows told in process that they moved to those resolutions (WM_DPICHANGED) must show the same
# fonts, layouts and client areas, stand at the places suggested and fill the picture control by
# whole pixels.
E2E_ADAPTER=wine
source "$(dirname "$0")/../lib.sh"
layout_at_start=$1 dpi_tests=$2

for dpi in 144 192; do
  wine_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
  wine_run "$layout_at_start" >"$E2E_TMP/$dpi.txt" 2>>"$E2E_OUT/$E2E_NAME.log" ||
    e2e_fail "a start at $dpi DPI gave no layout (see $E2E_OUT/$E2E_NAME.log)"
done
wine_put_back
QG58_LAYOUTS_AT_START=Z:$E2E_TMP wine_run "$dpi_tests" >>"$E2E_OUT/$E2E_NAME.log" 2>&1 ||
  e2e_fail "the windows moved to another resolution differ from a start there: $(grep -A8 Failure "$E2E_OUT/$E2E_NAME.log" | head -40)"
