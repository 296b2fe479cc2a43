#!/bin/sh
# Runs a command under a virtual display of its own and ends the display
# with it. Xvfb chooses a free display number itself (-displayfd), so
# commands run side by side never meet on one display.
#   with-display.sh [-s "<Xvfb arguments>"] <command> [<argument> ...]
screen="-screen 0 1280x1024x24"
if [ "$1" = "-s" ]; then screen=$2; shift 2; fi
dir=$(mktemp -d) || exit 1
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp $screen 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 129' HUP INT TERM
# The number is written once the display takes clients.
until [ -s "$dir/display" ]; do
  if ! kill -0 $xvfb 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(cat "$dir/display")
export DISPLAY
unset QT_QPA_PLATFORM XAUTHORITY
"$@"
