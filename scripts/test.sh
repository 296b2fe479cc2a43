#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, builds the optimised
# program as users run it and runs its tests of real windows and programs
# there too, then runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
# A clone elsewhere reuses what the compiler cache holds for this tree.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# The programs' own build (scripts/run.sh) configures without the tests.
cmake -S . -B build/release-configure -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=OFF >/dev/null
rm -rf build/release-configure

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPW_SANITIZE=ON -DPW_BENCH=ON >/dev/null
cmake --build build/test -j"$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/test && ctest -j"$jobs" --output-on-failure --timeout 300)

# The optimised build: a fault only it shows stops here too. CMake labels
# "window" the tests of real windows and of the real programs.
cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DPW_TESTS=ON >/dev/null
cmake --build build/rel -j"$jobs"
(cd build/rel && ctest -j"$jobs" -L window --output-on-failure --timeout 300)

# Fuzzers: each target runs a few seconds on its corpus. The Qt layers are
# built too: the wizard-file target shows pictures through their decoder.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPW_FUZZ=ON -DPW_TESTS=OFF -DPW_GUI=ON >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzzers
scripts/run-fuzzers.sh build/fuzz "${FUZZ_SECONDS:-5}"
