#!/bin/sh
# Starts runvale3 on wizard files it cannot start, under a virtual display:
# each shows one window, the message, and no page window; answered with a
# key, the program ends with status 1. Every wait is for what is looked at
# (the window shown, the message drawn, the program ended), up to a minute.
#   BadFileWindows.sh <runvale3> <scratch folder>
program=$1 scratch=$2
unset QT_QPA_PLATFORM
mkdir -p "$scratch"
: >"$scratch/empty.rvq"
rm -f "$scratch/missing.rvq"
exec "$(dirname "$0")/../../scripts/with-display.sh" sh -c '
  program=$0 scratch=$1 failed=0
  # Runs the condition until it holds, at most the seconds given; false after that.
  within() {
    local end=$(($(date +%s) + $1))
    shift
    until "$@"; do
      [ "$(date +%s)" -ge "$end" ] && return 1
      sleep 0.1
    done
  }
  within_a_minute() { within 60 "$@"; }
  window_shown() {
    shown=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1)
    [ -n "$shown" ]
  }
  # Drawn: two pictures of the window alike, and not the first one taken.
  last=""
  message_drawn() {
    now=$(import -window "$shown" png:- 2>/dev/null | md5sum)
    [ -n "$last" ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.2
    return 1
  }
  ended() { ! kill -0 $pid 2>/dev/null; }
  # The key, again while the program runs on: on a loaded machine a key sent
  # as the window maps can come before the window takes input.
  answered() {
    ended && return 0
    xdotool windowfocus --sync "$shown" key "$key" 2>/dev/null
    within 5 ended
  }
  # file, title of the one window, key that answers it
  for c in "missing.rvq|Runvale Error|Return" "empty.rvq|Error DT1|alt+a" "empty.rvq|Error DT1|Escape"; do
    file=${c%%|*} rest=${c#*|} title=${rest%%|*} key=${rest#*|}
    "$program" "$scratch/$file" 2>/dev/null & pid=$!
    shown="" last=""
    if ! within_a_minute window_shown; then echo "$file: no window \"$title\""; failed=1
    elif ! within_a_minute message_drawn; then echo "$file: the message keeps changing"; failed=1
    else
      windows=$(xdotool search --onlyvisible --name "." 2>/dev/null | wc -l)
      if [ "$windows" -ne 1 ]; then echo "$file: $windows windows instead of one"; failed=1
      else within_a_minute answered; fi
    fi
    if within_a_minute ended; then
      wait $pid; status=$?
      [ "$status" -ne 1 ] && { echo "$file: status $status instead of 1"; failed=1; }
    else
      echo "$file: the program did not end"; kill $pid; wait $pid; failed=1
    fi
  done
  exit $failed
' "$program" "$scratch"
