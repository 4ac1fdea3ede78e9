#!/usr/bin/env bash
# Builds the project and runs the whole test suite.
#   scripts/tests.sh             normal build in build/
#   scripts/tests.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/installer.sh --tests

dossier=build
# Explicit, so that a build folder first configured to play only gets its tests back.
options=(-DDAMES_TESTS=ON -DDAMES_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dossier=build-asan
  options=(-DDAMES_SANITIZE=ON -DDAMES_TESTS=ON -DDAMES_BENCH=OFF)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fi

cmake -S . -B "$dossier" "${options[@]}"
cmake --build "$dossier" -j "$(nproc)"
ctest --test-dir "$dossier" --output-on-failure -j "$(nproc)"
