#!/usr/bin/env bash
# Installs what is missing, builds the system and starts the designer (on
# the design file given as argument, if any); with a ".rvq" wizard file as
# argument it runs that wizard in the desktop runtime instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
program=build/release/designer/shell/pwqdesigner
what="designer's"
if [ "$#" -gt 0 ] && [[ "$1" == *.rvq ]]; then
  program=build/release/runtime/runvale3
  what="wizard's"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show the $what window on (DISPLAY and WAYLAND_DISPLAY are unset)."
  echo "Run it under a virtual display instead, for example:"
  echo "  xvfb-run -a $program $*"
  echo "(xvfb-run comes with the Debian package xvfb, which scripts/install-deps.sh installs.)"
  exit 1
fi
exec "$program" "$@"
