#!/bin/bash
# window_icon.sh PROGRAM [ARG...]: starts the game in a window on a virtual X
# server (xvfb-run) for 240 frames and prints the size of the icon its
# window carries, as "Icon (128 x 128)", or nothing when it carries none.
# It looks for as long as the game runs: a sanitizer build on a busy
# machine can take several seconds to open its window.
# The game's own output goes to standard error; the exit status is the
# game's. Needs xvfb-run, xwininfo and xprop (Debian: xvfb, x11-utils).
# In a sanitizer build leaks are not checked here: the X11 start loads
# libdbus, whose connection lives as long as the process.
exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
  "$@" --frames 240 >&2 &
  game=$!
  # Without a window manager the game'\''s window is a child of the root.
  size=
  while kill -0 "$game" 2>/dev/null; do
    for id in $(xwininfo -root -children 2>/dev/null | grep -o "^ *0x[0-9a-f]*"); do
      size=$(xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -o "Icon ([0-9]* x [0-9]*)" | head -1)
      [ -n "$size" ] && break 2
    done
    sleep 0.1
  done
  echo "$size"
  wait "$game"
' window_icon "$@"
