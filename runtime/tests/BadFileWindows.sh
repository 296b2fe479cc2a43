#!/bin/sh
# Starts runvale3 on wizard files it cannot start, under a virtual display:
# each shows one window, the message, and no page window; answered with a
# key, the program ends with status 1.
#   BadFileWindows.sh <runvale3> <scratch folder>
program=$1 scratch=$2
unset QT_QPA_PLATFORM
mkdir -p "$scratch"
: >"$scratch/empty.rvq"
rm -f "$scratch/missing.rvq"
exec xvfb-run -a sh -c '
  program=$0 scratch=$1 failed=0
  # file, title of the one window, key that answers it
  for c in "missing.rvq|Runvale Error|Return" "empty.rvq|Error DT1|alt+a" "empty.rvq|Error DT1|Escape"; do
    file=${c%%|*} rest=${c#*|} title=${rest%%|*} key=${rest#*|}
    "$program" "$scratch/$file" 2>/dev/null & pid=$!
    shown=""
    for i in $(seq 1 100); do
      shown=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1)
      [ -n "$shown" ] && break
      sleep 0.1
    done
    sleep 0.3
    windows=$(xdotool search --onlyvisible --name "." 2>/dev/null | wc -l)
    if [ -z "$shown" ]; then echo "$file: no window \"$title\""; failed=1
    elif [ "$windows" -ne 1 ]; then echo "$file: $windows windows instead of one"; failed=1
    else xdotool windowfocus --sync "$shown" key "$key"; fi
    status=""
    for i in $(seq 1 50); do
      kill -0 $pid 2>/dev/null || { wait $pid; status=$?; break; }
      sleep 0.1
    done
    if [ -z "$status" ]; then echo "$file: the program did not end"; kill $pid; wait $pid; failed=1
    elif [ "$status" -ne 1 ]; then echo "$file: status $status instead of 1"; failed=1; fi
  done
  exit $failed
' "$program" "$scratch"
