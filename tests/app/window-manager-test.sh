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

# A loaded machine can take its time: each step waits for what it needs, up to a minute, and
# says which part did not come rather than letting the tests wait on a desktop that is not there.
fail() {
  echo "window-manager-test: $1" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}
# The display and its window manager. Virtual displays started at the same moment by other
# test programs may pick the same number, so that the window manager cannot open the one it
# was told: such a start is given up and made anew.
desktop() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 600); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
  grep -q '^[0-9]' "$work/display" 2>/dev/null || fail "the virtual display did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox >"$work/openbox.log" 2>&1 &
  wm=$!
  pids+=("$wm")
  # The window manager is there once it names itself on the root window.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  return 1
}
started=no
for attempt in 1 2 3; do
  if desktop; then started=yes; break; fi
  echo "window-manager-test: the window manager did not start on $DISPLAY (attempt $attempt)" >&2
  cat "$work/openbox.log" >&2
done
[ "$started" = yes ] || fail "the window manager did not start"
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
for _ in $(seq 600); do
  xprop -root _NET_WORKAREA 2>/dev/null | grep -q "0, 0, 1280, 680" && break
  sleep 0.1
done
xprop -root _NET_WORKAREA 2>/dev/null | grep -q "0, 0, 1280, 680" || fail "the panel took no work area"
set +e
QT_QPA_PLATFORM=xcb "$program" "$@"
rc=$?
if [ "$rc" -ne 0 ]; then
  kill -0 "$wm" 2>/dev/null || echo "window-manager-test: the window manager had ended" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
fi
exit "$rc"
