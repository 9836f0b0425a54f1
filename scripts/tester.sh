#!/usr/bin/env bash
# Installs, builds and runs every test: once in a normal build with warnings as
# errors, once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/installer-dependances.sh --tests
export QT_QPA_PLATFORM=offscreen
# Tests redirect every folder the program touches; start from an empty home.
export HOME="$(mktemp -d)"
jobs=$(nproc)

cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGALVORA_WERROR=ON -DGALVORA_BENCHMARKS=ON >/dev/null
cmake --build build-tests -j "$jobs"

# The fuzz targets and the sanitizer build are built while the normal tests
# and the fuzz runs go, at the lowest priority: most of those tests wait on
# the simulated units' real time, and each fuzz run keeps one core, so these
# builds take the processor time they leave while they keep theirs (a
# waiting test that wakes up comes first). Their own session, so that they
# end with this script.
mkdir -p build-asan
journal_asan="$PWD/build-asan/construction.log"
setsid -w nice -n 19 bash -c '
  scripts/fuzzer.sh --construire &&
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DGALVORA_WERROR=ON -DGALVORA_SANITIZE=ON -DGALVORA_DEMOS=OFF >/dev/null &&
  cmake --build build-asan -j "$1"' construction_asan "$jobs" >"$journal_asan" 2>&1 &
construction_asan=$!
trap 'kill -- -$construction_asan 2>/dev/null || true' EXIT

(cd build-tests && ctest --output-on-failure -j "$jobs" --timeout 300)
# The unplug test's table: each unit unplugged at each stage of a run.
cat build-tests/debranchements.txt

# Each fuzz target a few seconds from the kept corpus (the long runs are made
# by hand: scripts/fuzzer.sh --executions N --garder). Built above, unless
# that build failed: then this one shows why.
scripts/fuzzer.sh --secondes 5

if ! wait "$construction_asan"; then
  tail -n 60 "$journal_asan"
  echo "ÉCHEC: the sanitizer build failed (whole log: $journal_asan)" >&2
  exit 1
fi
trap - EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)
