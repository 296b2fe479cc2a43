#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, then runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# The programs' own build (scripts/run.sh) configures without the tests.
cmake -S . -B build/release-configure -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF >/dev/null
rm -rf build/release-configure

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON -DPW_BENCH=ON >/dev/null
cmake --build build/test -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/test && ctest -j"$jobs" --output-on-failure --timeout 300)

# Fuzzers: each target runs a few seconds on its corpus. The Qt layers are
# built too: the wizard-file target shows pictures through their decoder.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPW_FUZZ=ON -DPW_TESTS=OFF -DPW_GUI=ON >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzzers
scripts/run-fuzzers.sh build/fuzz "${FUZZ_SECONDS:-5}"
