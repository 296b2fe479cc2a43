#!/bin/sh
# Makes a design with a title, starts pwqdesigner on it under a virtual
# display and waits until the main window captioned "<title> - Pathwise
# Designer" is on the screen (30 s at most: a sanitizer build on a loaded
# machine starts slowly). The settings and state go to a folder of its own.
#   ShowDesign.sh <pwqdesigner> <make_design> <folder> <title>
program=$1 make=$2 folder=$3 title=$4
rm -rf "$folder"
mkdir -p "$folder/run" && chmod 700 "$folder/run"
export XDG_CONFIG_HOME="$folder/config" XDG_STATE_HOME="$folder/state" XDG_RUNTIME_DIR="$folder/run"
"$make" "$folder/$title.pwv" "$title" || exit 1
unset QT_QPA_PLATFORM
exec "$(dirname "$0")/../../../scripts/with-display.sh" sh -c '
  (cd "$1" && exec "$0" "$2.pwv") & pid=$!
  shown=1
  for i in $(seq 1 300); do
    if xwininfo -root -tree | grep -q "\"$2 - Pathwise Designer\""; then shown=0; break; fi
    sleep 0.1
  done
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  [ $shown -eq 0 ] || echo "no window \"$2 - Pathwise Designer\" appeared"
  exit $shown
' "$program" "$folder" "$title"
