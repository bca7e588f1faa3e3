#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test headless: the release build's tests,
# the unit tests and the autoplay harness again under AddressSanitizer and UndefinedBehaviorSanitizer, a
# short game under them with damaged data files, three short random games, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

./scripts/build.sh build Release -DKORO_WERROR=ON
./scripts/build.sh build-asan Debug -DKORO_WERROR=ON -DKORO_SANITIZE=ON -DKORO_UNIT_TESTS_ONLY=ON \
    "-DKORO_GAME_DATA=$PWD/build/dist/korokoro"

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

# The sanitizer build's game, from the title through the menus into character selection and back, with a
# damaged file of each kind beside it: every song a MIDI file with one empty track, every WAV (music and
# effects) of sample rate 2^30 + 1, and a message table cut short. Each is reported and left silent or
# empty; the game must go the whole way and end cleanly, with no sanitizer report.
damaged_data_run() {
  local dir log status=0
  dir=$(mktemp -d)
  log=$dir/autoplay.log
  cp -r build-asan/dist/korokoro/. "$dir"
  local song wav
  song='MThd\0\0\0\6\0\1\0\1\0\140MTrk\0\0\0\4\0\377\57\0'
  wav='RIFF\54\0\0\0WAVEfmt \20\0\0\0\1\0\2\0\1\0\0\100\4\0\0\0\4\0\20\0data\10\0\0\0\0\0\0\0\0\0\0\0'
  for file in "$dir"/bgm/*.mid "$dir"/bgm/*.MID; do printf "$song" >"$file"; done
  for file in "$dir"/bgm/*.wav "$dir"/se/*.wav; do printf "$wav" >"$file"; done
  head -c 1000 build-asan/dist/korokoro/messages.tbl >"$dir/messages.tbl"
  printf '100 press SPACE\n140 press DOWN\n150 press SPACE\n200 press SPACE\n400 press ESCAPE\n' >"$dir/keys"
  # Message boxes cannot be shown here: without a display they return at once.
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=1 \
     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 timeout 600 ./autoplay --frames 600 --trace --keys keys) \
    >"$log" 2>&1 || status=$?
  local modes
  modes=$(sed -n 's/^frame [0-9]* mode \([0-9]*\)$/\1/p' "$log" | tr '\n' ' ')
  if [ "$status" -eq 0 ] && grep -q '^frames=600 mode=1 exit=0' "$log" && [[ " $modes" == *" 41 30 "*" 1 " ]] &&
     ! grep -q 'Sanitizer' "$log"; then
    echo "damaged data run: passed (modes $modes)"
    passed=$((passed + 1))
  else
    cat "$log"
    echo "damaged data run: FAILED (exit $status, modes $modes)" >&2
    failed=$((failed + 1))
  fi
  rm -rf "$dir"
}

# Three random games under the sanitizers with the state checks on, each game counted as one test
# (scripts/soak.sh GAMES plays as many as wanted).
soak_run() {
  local log status=0 ok bad
  log=$(mktemp)
  SOAK_FRAMES=30000 scripts/soak.sh 3 2>&1 | tee "$log" || status=$?
  ok=$(grep -c ' ok$' "$log" || true)
  bad=$(grep -c ' FAILED: ' "$log" || true)
  passed=$((passed + ok))
  failed=$((failed + bad))
  [ "$status" -eq 0 ] || [ "$bad" -gt 0 ] || failed=$((failed + 1))
  rm -f "$log"
}

run_suite build
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 run_suite build-asan
damaged_data_run
soak_run

echo
echo "total: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
