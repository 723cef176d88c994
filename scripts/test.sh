#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole test suite twice: once in the normal build and
# once in a build with AddressSanitizer and UndefinedBehaviorSanitizer (Debug, so assertions stay on;
# the build optimises at -O1, which keeps every check). Then prints the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# The tests carry their own environment (tests/zorteka_test.cmake); the benchmarks get the same:
# no sound card, and no SDL signal handlers, so that nothing hangs on a signal.
export SDL_NO_SIGNAL_HANDLERS=1 SDL_AUDIODRIVER=dummy

run_suite() {
  local build=$1
  # Whole-program and dialog tests need an X server; one Xvfb serves the whole run. It must not reset
  # when its last client leaves: a program connecting then is refused.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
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
