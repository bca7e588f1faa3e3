#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test headless: the release build's tests,
# the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

./scripts/build.sh build Release -DKORO_WERROR=ON
./scripts/build.sh build-asan Debug -DKORO_WERROR=ON -DKORO_SANITIZE=ON -DKORO_UNIT_TESTS_ONLY=ON

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
fi

passed=0 failed=0
run_suite() {
  local dir=$1 log
  log=$(mktemp)
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j 2 2>&1 | tee "$log" || status=1
  local line total fails
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    echo "no test summary from $dir" >&2
    failed=$((failed + 1))
  else
    fails=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
  fi
  [ "$status" -eq 0 ] || [ "$failed" -gt 0 ] || failed=$((failed + 1))
  rm -f "$log"
}
run_suite build
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 run_suite build-asan

echo
echo "total: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
