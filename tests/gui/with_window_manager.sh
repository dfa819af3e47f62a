#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a window manager (openbox), for tests of what
# only a real window manager does: frames, placement, stacking. Exits 77 (skipped) when Xvfb
# or openbox is not installed.
set -u
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "no Xvfb or openbox"; exit 77; }
work=$(mktemp -d)
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Xvfb picks a free display and writes its number to the pipe.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $work/wm-ready" 2>"$work/openbox.log" &
wm=$!
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || { cat "$work/openbox.log"; echo "openbox did not start"; exit 1; }
QT_QPA_PLATFORM=xcb "$@"
