#!/usr/bin/env bash
# Installs what is missing, builds the system and starts the desktop runtime
# on the example wizard (or on the wizard file given as argument).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
program=build/release/runtime/runvale3
example=build/release/examples/Holiday.rvq
[ "$#" -gt 0 ] || set -- "$example"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show the wizard's window on (DISPLAY and WAYLAND_DISPLAY are unset)."
  echo "Run it under a virtual display instead, for example:"
  echo "  xvfb-run -a $program $*"
  echo "(xvfb-run comes with the Debian package xvfb, which scripts/install-deps.sh installs.)"
  exit 1
fi
exec "$program" "$@"
