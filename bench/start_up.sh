#!/usr/bin/env bash
# start_up.sh [BUILD_DIR] [RUNS] [PLAY_MS]: the windowed game against SDL alone (build/bench/sdl_loop/sdl_loop),
# side by side, alternating, RUNS times each (default 5): the time from the program's start to its first
# frame on screen (the settings dialog skipped with --benchmark), from the settings taken to that frame (in
# play the game gets ready while the dialog is shown), to the lit title, the processor time of PLAY_MS
# milliseconds (default 5000) of the title against the bare loop presenting at 60 frames a second (also per
# frame presented, as the game's own pacing gives a slightly lower rate), and the peak resident memory.
# Prints medians and ratios. Starts its own Xvfb when no display is set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-5}
play_ms=${3:-5000}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

if [ -z "${DISPLAY:-}" ]; then
  display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

out=$(mktemp -d)
trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

# One run: its report line followed by the peak resident memory in KiB.
measure() {
  local name=$1 i=$2
  shift 2
  (cd "$build/dist/korokoro" && /usr/bin/time -f 'peak %M' "$@" >"$out/$name.$i" 2>"$out/$name.$i.time")
  grep '^peak' "$out/$name.$i.time" | tail -n 1 >>"$out/$name.$i"
}
for i in $(seq "$runs"); do
  measure sdl "$i" "$build/bench/sdl_loop/sdl_loop" "$play_ms"
  measure game "$i" ./korokoro --benchmark "$play_ms"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { # name, sed expression picking one number out of each run's report
  cat "$out/$1".[0-9]* | sed -n "$2" | median
}
sdl_first=$(field sdl 's/^first frame on screen \([0-9.]*\) ms.*/\1/p')
game_first=$(field game 's/^first frame on screen \([0-9.]*\) ms.*/\1/p')
game_after_settings=$(field game 's/.*(\([0-9.]*\) ms after the settings).*/\1/p')
game_lit=$(field game 's/.*title lit \([0-9.]*\) ms.*/\1/p')
sdl_cpu=$(field sdl 's/.* using \([0-9.]*\) ms of CPU.*/\1/p')
game_cpu=$(field game 's/.* using \([0-9.]*\) ms of CPU.*/\1/p')
sdl_frames=$(field sdl 's/.*then \([0-9]*\) frames.*/\1/p')
game_frames=$(field game 's/.*then \([0-9]*\) frames.*/\1/p')
sdl_peak=$(field sdl 's/^peak \([0-9]*\)/\1/p')
game_peak=$(field game 's/^peak \([0-9]*\)/\1/p')

echo "medians of $runs runs each, $play_ms ms on the title after it is lit"
printf '%-34s %10s %10s %8s\n' "" game "SDL alone" ratio
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
printf '%-34s %7.1f ms %7.1f ms %8s\n' "start to first frame on screen" "$game_first" "$sdl_first" "$(ratio "$game_first" "$sdl_first")"
printf '%-34s %7.1f ms\n' "settings taken to first frame" "$game_after_settings"
printf '%-34s %7.1f ms\n' "start to the lit title" "$game_lit"
printf '%-34s %7.0f ms %7.0f ms %8s\n' "CPU while presenting" "$game_cpu" "$sdl_cpu" "$(ratio "$game_cpu" "$sdl_cpu")"
printf '%-34s %10d %10d\n' "frames presented meanwhile" "$game_frames" "$sdl_frames"
# The game paces its frames itself (a frame once more than 16.6 ms have passed), so the rates differ a little.
game_per_frame=$(awk -v c="$game_cpu" -v f="$game_frames" 'BEGIN { print (f > 0) ? c / f : 0 }')
sdl_per_frame=$(awk -v c="$sdl_cpu" -v f="$sdl_frames" 'BEGIN { print (f > 0) ? c / f : 0 }')
printf '%-34s %7.2f ms %7.2f ms %8s\n' "CPU per presented frame" "$game_per_frame" "$sdl_per_frame" \
  "$(ratio "$game_per_frame" "$sdl_per_frame")"
printf '%-34s %7.1f MB %7.1f MB %8s\n' "peak resident memory" "$(awk -v k="$game_peak" 'BEGIN { print k / 1024 }')" \
  "$(awk -v k="$sdl_peak" 'BEGIN { print k / 1024 }')" "$(ratio "$game_peak" "$sdl_peak")"
