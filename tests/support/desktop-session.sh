#!/usr/bin/env bash
# Runs a command on a display of its own: an Xvfb screen and the openbox window manager, which gives new
# windows the focus, raises what is activated, keeps dialogs above their owners and moves and resizes
# windows as a desktop does. Each run has its own display, so suites that drive the real programs can run
# side by side. Both are stopped when the command ends. KW_WINDOW_MANAGER=none leaves the manager out (a
# bare X server, where programs give themselves the focus).
set -uo pipefail
work=$(mktemp -d)
xserver=
manager=
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 30 s for a file to be written; false when it was not.
await() {
  for _ in $(seq 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# The server picks a free display itself and tells its number.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
if ! await "$work/display"; then
  echo "desktop-session: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
if [ "${KW_WINDOW_MANAGER:-openbox}" = none ]; then
  "$@"
  exit
fi
openbox --sm-disable --startup "sh -c 'echo up > $work/manager'" >"$work/openbox.log" 2>&1 &
manager=$!
if ! await "$work/manager"; then
  echo "desktop-session: openbox did not start:" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi
"$@"
