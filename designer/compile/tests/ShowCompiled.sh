#!/bin/sh
# Compiles the design of the end-to-end test into a file, then has runvale3
# show it under a virtual display.
#   ShowCompiled.sh <end-to-end test> <runvale3> <file> <ShowWindow.sh>
tests=$1 program=$2 file=$3 show=$4
rm -f "$file"
PW_COMPILED_OUT="$file" QT_QPA_PLATFORM=offscreen "$tests" --gtest_filter=EndToEnd.* || exit 1
[ -f "$file" ] || { echo "no compiled file $file"; exit 1; }
exec "$show" "$program" "$file" "Trip finder"
