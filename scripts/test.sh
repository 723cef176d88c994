#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole test suite twice: once in the normal build and
# once in a build with AddressSanitizer and UndefinedBehaviorSanitizer (Debug, so assertions stay on;
# the build optimises at -O1, which keeps every check). Then prints the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# No sound card, no hung process: SDL never installs its own signal handlers, audio goes nowhere
# unless a test asks for the disk driver.
export SDL_NO_SIGNAL_HANDLERS=1 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0

run_suite() {
  local build=$1
  # Whole-program and dialog tests need an X server; one Xvfb serves the whole run.
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300
}

bash "$root/scripts/build.sh" "$root/build"
run_suite "$root/build"

bash "$root/scripts/build.sh" "$root/build-sanitize" -DZORTEKA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
run_suite "$root/build-sanitize"

for bench in "$root"/build/bench/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  (cd "$root/build/game" && SDL_VIDEODRIVER=offscreen "$bench") || echo "(benchmark $(basename "$bench") did not finish)"
done
