#!/usr/bin/env bash
# The error report offers no minimise or maximise box and belongs to the window it interrupts: a
# request to minimise it cannot leave the program's windows disabled with no report to dismiss.
E2E_ADAPTER=x11-qt
source "$(dirname "$0")/../lib.sh"

e2e_start_program
e2e_enter eXlo 5
e2e_enter eXHi 5
e2e_key alt+d
e2e_wait_until 5 "the error report Qg58 is mapped" e2e_shows Qg58
report=$(e2e_find_window Qg58)
# The report asks for no minimise and no maximise box, and for no minimising or maximising at all
# (_MOTIF_WM_HINTS: flags, functions, decorations; 0x8 and 0x10 are the functions, 0x20 and 0x40
# the boxes).
hints=$(xprop -id "$report" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ',')
[ -n "$hints" ] || e2e_fail "the report sets no _MOTIF_WM_HINTS"
read -r flags functions decorations _ <<<"$hints"
((flags & 1 && !(functions & 0x1) && !(functions & 0x18))) ||
  e2e_fail "the report allows minimising or maximising: _MOTIF_WM_HINTS $hints"
((flags & 2 && !(decorations & 0x1) && !(decorations & 0x60))) ||
  e2e_fail "the report has a minimise or maximise box: _MOTIF_WM_HINTS $hints"
transient=$(xprop -id "$report" WM_TRANSIENT_FOR)
[[ "$transient" == *"$(printf '0x%x' "$MAIN")"* ]] ||
  e2e_fail "the report is not transient for the main window: $transient"

# openbox minimises a window on request whatever it asks for, but a transient window only
# together with the window it belongs to: the main window never stays on the screen, disabled,
# without its report.
e2e_minimise "$report"
e2e_wait_until 5 "the report is minimised" e2e_is_minimised "$report"
e2e_is_minimised "$MAIN" || e2e_fail "the main window stays on the screen, disabled, with its report minimised"
# Activating the main window (a click on its task bar entry) restores both; the report, being
# modal, then takes the activation.
e2e_raise "$MAIN"
e2e_wait_until 5 "the report comes back with the main window" e2e_shows Qg58
e2e_shows QG58f1 || e2e_fail "the report came back without the main window"
e2e_activate "$report"
e2e_key Return
e2e_wait_until 5 "Return has dismissed the error report" e2e_not_shows Qg58
e2e_wait_until 5 "the main window is active again" e2e_is_active "$MAIN"
