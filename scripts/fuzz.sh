#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for SECONDS (default 30) on its corpus under build-fuzz/corpus, seeded with
# small valid files. Exits non-zero when a fuzzer finds a crash or a hang (an input that runs longer than
# ten seconds); the input is kept in build-fuzz/crashes.
# A longer run: scripts/fuzz.sh 600; some targets only: scripts/fuzz.sh 600 wav midi
set -eu

all_targets="archive dds save setup_text wav midi soundfont messages latin_text picture setup_store user_dirs install_log net_messages"
seconds=${1:-30}
case $seconds in '' | *[!0-9]*) echo "usage: $0 [SECONDS [TARGET...]] (TARGET: $all_targets)" >&2; exit 2 ;; esac
[ $# -gt 0 ] && shift
targets=${*:-$all_targets}
for target in $targets; do
    case " $all_targets " in *" $target "*) ;; *) echo "$0: unknown target $target" >&2; exit 2 ;; esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

cmake -S "$root" -B "$build" -G Ninja -DKORO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    >/dev/null
# shellcheck disable=SC2086 # the list is split into words on purpose
cmake --build "$build" --target fuzz_seeds $(printf 'fuzz_%s ' $targets) -j2

# Several fuzzers write each input to a file; memory-backed storage keeps that fast.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

status=0
for target in $targets; do
    seeds=$build/seeds/$target
    corpus=$build/corpus/$target
    mkdir -p "$corpus" "$build/crashes"
    "$build/tests/fuzz/fuzz_seeds" "$target" "$seeds"
    echo "fuzz_$target: $seconds s"
    # Archives with their 256-entry tables and whole saved games are larger than libFuzzer's default input limit.
    if ! "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=20000 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "$corpus" "$seeds"; then
        echo "fuzz_$target found a crash; see $build/crashes" >&2
        status=1
    fi
done
exit $status
