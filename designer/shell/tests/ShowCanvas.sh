#!/bin/sh
# Makes a design of three linked decisions, starts pwqdesigner on it under a
# virtual display, waits for its main window and takes a screenshot: the
# canvas window must show the blue squares and the black arrows between them.
#   ShowCanvas.sh <pwqdesigner> <make_design> <folder>
program=$1 make=$2 folder=$3
rm -rf "$folder"
mkdir -p "$folder/run" && chmod 700 "$folder/run"
export XDG_CONFIG_HOME="$folder/config" XDG_STATE_HOME="$folder/state" XDG_RUNTIME_DIR="$folder/run"
# The maker leaves the settings of a designer that ran before.
"$make" "$folder/linked.pwv" linked linked || exit 1
unset QT_QPA_PLATFORM
exec "$(dirname "$0")/../../../scripts/with-display.sh" -s "-screen 0 1280x1024x24" sh -c '
  (cd "$1" && exec "$0" linked.pwv) & pid=$!
  shown=1
  for i in $(seq 1 300); do
    if xwininfo -root -tree | grep -q "\"linked - Pathwise Designer\""; then shown=0; break; fi
    sleep 0.1
  done
  [ $shown -eq 0 ] && sleep 2 && import -window root "$1/screen.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  [ $shown -eq 0 ] || { echo "no window \"linked - Pathwise Designer\" appeared"; exit 1; }
  # Along the middle row of the blue area: three squares with a black link
  # between each two: the border of each square and the link between them.
  box=$(convert "$1/screen.png" -alpha off -fill black +opaque "rgb(0,0,255)" -format "%@" info:)
  w=${box%%x*} rest=${box#*x} h=${rest%%+*} x=${rest#*+} x=${x%%+*} y=${box##*+}
  row=$(convert "$1/screen.png" -alpha off -crop "${w}x1+${x}+$((y + h / 2))" +repage txt:- |
        awk "NR > 1 { c = \$NF; printf \"%s\", c == \"blue\" ? \"B\" : (c == \"black\" ? \"K\" : \"o\") }" |
        sed -e "s/BB*/B/g" -e "s/KK*/K/g" -e "s/oo*/o/g")
  echo "blue area $box, middle row $row"
  echo "$row" | grep -Eq "^B[Ko]*Ko+Ko+K[Ko]*B[Ko]*Ko+Ko+K[Ko]*B$"
' "$program" "$folder"
