#!/bin/sh
# Makes a design of three linked decisions and starts pwqdesigner on it under
# a virtual display. A drag of the canvas window's horizontal scroll-bar thumb
# must pan the drawing; View, ThumbNail Window must then show the overview
# band with the squares and the red rectangle of the view.
#   PanAndOverview.sh <pwqdesigner> <make_design> <folder>
program=$1 make=$2 folder=$3
rm -rf "$folder"
mkdir -p "$folder/run" && chmod 700 "$folder/run"
export XDG_CONFIG_HOME="$folder/config" XDG_STATE_HOME="$folder/state" XDG_RUNTIME_DIR="$folder/run"
# The maker leaves the settings of a designer that ran before.
"$make" "$folder/linked.pwv" linked linked || exit 1
unset QT_QPA_PLATFORM
exec "$(dirname "$0")/../../../scripts/with-display.sh" -s "-screen 0 1280x1024x24" sh -c '
  folder=$1
  (cd "$folder" && exec "$0" linked.pwv) & pid=$!
  end() { kill $pid 2>/dev/null; wait $pid 2>/dev/null; exit $1; }
  window=
  for i in $(seq 1 300); do
    window=$(xdotool search --name "^linked - Pathwise Designer\$" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window \"linked - Pathwise Designer\" appeared"; end 1; }
  sleep 2
  # The bounding box of the pixels of one colour: x y w h.
  box() { convert "$1" -alpha off -fill black +opaque "$2" -format "%@" info: |
          sed -e "s/x/ /" -e "s/+/ /g" | awk "{ print \$3, \$4, \$1, \$2 }"; }
  import -window root "$folder/before.png"
  set -- $(box "$folder/before.png" "rgb(0,0,255)")
  bx=$1 by=$2 bw=$3 bh=$4
  echo "squares before: $bx $by $bw $bh"
  # Down the middle of the squares to the canvas edge: the scroll bar lies
  # just below it.
  edge=$(convert "$folder/before.png" -alpha off -crop "1x600+$((bx + bw / 2))+$((by + bh))" +repage txt:- |
         awk "NR > 1 && \$NF != \"white\" && \$NF != \"blue\" && \$NF != \"black\" { split(\$1, p, \",\"); print p[2] + 0; exit }")
  [ -n "$edge" ] || { echo "no canvas edge below the squares"; end 1; }
  bar=$((by + bh + edge + 11))
  # The canvas: the white run through the middle of the squares, below them.
  set -- $(convert "$folder/before.png" -alpha off -crop "1280x1+0+$((by + bh + 5))" +repage txt:- | awk -v mid=$((bx + bw / 2)) "
    NR > 1 { split(\$1, p, \",\"); x = p[1] + 0
             if (\$NF == \"white\") { if (!open) { from = x; open = 1 } to = x } else { if (open && from <= mid && to >= mid) { print from, to; exit } open = 0 } }")
  left=$1 right=$2
  # The thumb: the longest run on the bar row, under the canvas, in a colour
  # other than the trough, which is the commonest colour there.
  set -- $(convert "$folder/before.png" -alpha off -crop "$((right - left + 1))x1+$left+$bar" +repage txt:- | awk -v left=$left "
    NR > 1 { split(\$1, p, \",\"); x[NR] = p[1] + left; c[NR] = \$NF; n[\$NF]++; last = NR }
    END {
      for (k in n) if (n[k] > best) { best = n[k]; trough = k }
      start = 0; run = 0
      for (i = 2; i <= last; i++) {
        if (c[i] != trough && c[i] == c[i - 1] && i > 2) run++; else { run = 0; start = x[i] }
        if (run > longest) { longest = run; from = start }
      }
      print from, longest
    }")
  thumb=$(($1 + $2 / 2))
  echo "canvas from $left to $right, scroll bar row $bar, thumb at $1 for $2 pixels"
  [ "$2" -gt 10 ] || { echo "no scroll-bar thumb found"; end 1; }
  xdotool mousemove $thumb $bar mousedown 1
  for step in 10 20 40 60 80 100; do xdotool mousemove $((thumb + step)) $bar; sleep 0.05; done
  xdotool mouseup 1
  sleep 1
  import -window root "$folder/panned.png"
  set -- $(box "$folder/panned.png" "rgb(0,0,255)")
  echo "squares after the drag: $1 $2 $3 $4"
  [ "$1" -lt $((bx - 20)) ] || { echo "the drag did not pan the canvas"; end 1; }
  [ "$2" -eq "$by" ] || { echo "the drag moved the canvas up or down"; end 1; }

  xdotool windowactivate --sync $window 2>/dev/null || xdotool windowfocus --sync $window
  xdotool key --window $window alt+v
  sleep 0.5
  xdotool key --window $window t
  sleep 2
  import -window root "$folder/overview.png"
  set -- $(box "$folder/overview.png" "rgb(255,0,0)")
  rx=$1 ry=$2 rw=$3 rh=$4
  echo "red rectangle: $rx $ry $rw $rh"
  [ "$rw" -gt 20 ] && [ "$rh" -gt 20 ] || { echo "the overview shows no red rectangle"; end 1; }
  [ "$rx" -gt $((bx + bw)) ] || { echo "the red rectangle is not beside the canvas"; end 1; }
  blue=$(convert "$folder/overview.png" -alpha off -crop "${rw}x${rh}+${rx}+${ry}" +repage \
         -fill black +opaque "rgb(0,0,255)" -fill white -opaque "rgb(0,0,255)" -format "%[fx:int(mean*w*h+0.5)]" info:)
  echo "blue pixels inside the rectangle: $blue"
  [ "$blue" -gt 100 ] || { echo "the overview shows no squares"; end 1; }
  end 0
' "$program" "$folder"
