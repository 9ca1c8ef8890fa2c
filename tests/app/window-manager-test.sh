#!/usr/bin/env bash
# Runs a test program on a virtual laptop screen of 1280 x 720 with a window manager and a
# panel that takes the lower 40 pixels, so that windows get the frames and the work area a
# desktop gives them.
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export HOME="$work"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
cat >"$work/tint2rc" <<'RC'
panel_items = T
panel_size = 100% 40
panel_position = bottom center horizontal
panel_layer = top
strut_policy = follow_size
RC
tint2 -c "$work/tint2rc" >"$work/tint2.log" 2>&1 &
pids+=($!)
# The work area is the window manager's answer to the panel's strut.
for _ in $(seq 100); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "0, 0, 1280, 680" && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$program" "$@"
