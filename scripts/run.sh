#!/usr/bin/env bash
# Installs what is missing, builds the system and starts the desktop runtime.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
program=build/release/runtime/runvale3
if [ -x "$program" ]; then
  exec "$program" "$@"
fi
echo "Built the libraries in build/release:"
find build/release -name '*.a' -printf '  %P\n' | sort
