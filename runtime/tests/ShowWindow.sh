#!/bin/sh
# Starts runvale3 on a wizard under a virtual display and waits until its
# page window, captioned with the wizard's title, is on the screen (30 s at
# most: a sanitizer build on a loaded machine starts slowly).
#   ShowWindow.sh <runvale3> <wizard> <title>
program=$1 wizard=$2 title=$3
unset QT_QPA_PLATFORM
exec "$(dirname "$0")/../../scripts/with-display.sh" sh -c '
  "$0" "$1" & pid=$!
  shown=1
  for i in $(seq 1 300); do
    if xwininfo -root -tree | grep -q "\"$2\""; then shown=0; break; fi
    sleep 0.1
  done
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  [ $shown -eq 0 ] || echo "no window \"$2\" appeared"
  exit $shown
' "$program" "$wizard" "$title"
