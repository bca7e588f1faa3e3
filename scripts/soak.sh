#!/usr/bin/env bash
# soak.sh GAMES [FIRST_GAME]: plays GAMES games numbered from FIRST_GAME (1) in the sanitizer build's
# autoplay, with the state checks and the hang watch on. Game number N always picks the same seed, level,
# number of people and random input script (scripts/soak_script.py); every third game is drawn as well, so
# that the drawing meets what random play gives it (the others run --timedemo, without drawing). A game
# passes when autoplay reaches its frame limit or ends on its own with exit status 0 and no sanitizer
# report; a failed game's seed, script and log are kept for replay, with the command printed.
#
# Environment: SOAK_FRAMES (frame limit, 90000), SOAK_GAME_DIR (the autoplay folder,
# build-asan/dist/korokoro), SOAK_KEEP (where failed games are kept, a new folder under /tmp).
set -uo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/soak.sh GAMES [FIRST_GAME]" >&2
  exit 2
fi
games=$1 first=${2:-1}
frames=${SOAK_FRAMES:-90000}
game_dir=$(realpath "${SOAK_GAME_DIR:-build-asan/dist/korokoro}")
if [ ! -x "$game_dir/autoplay" ]; then
  echo "soak: no autoplay in $game_dir (build it first)" >&2
  exit 2
fi
keep=${SOAK_KEEP:-$(mktemp -d /tmp/korokoro-soak.XXXXXX)}
mkdir -p "$keep"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The command that runs one game in the current folder; the replay script uses the same.
autoplay_command() {
  local seed=$1 keys=$2 game=$3 drawing=--timedemo
  [ $((game % 3)) -ne 0 ] || drawing=
  echo "env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1" \
       "timeout 900 ./autoplay --seed $seed --frames $frames $drawing --check --trace --keys $keys"
}

# A fresh folder beside the game's files, so that no game continues another one's save.
fresh_game_folder() {
  local dir entry
  dir=$(mktemp -d)
  for entry in "$game_dir"/*; do
    [ "$(basename "$entry")" = savedata ] || ln -s "$entry" "$dir/"
  done
  echo "$dir"
}

write_replay() {
  local dir=$1 seed=$2 game=$3
  cat >"$dir/replay.sh" <<EOF
#!/usr/bin/env bash
# Plays the kept game again in a fresh folder beside $game_dir.
set -euo pipefail
run=\$(mktemp -d)
trap 'rm -rf "\$run"' EXIT
for entry in "$game_dir"/*; do [ "\$(basename "\$entry")" = savedata ] || ln -s "\$entry" "\$run/"; done
cd "\$run"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
$(autoplay_command "$seed" "$dir/game.keys" "$game")
EOF
  chmod +x "$dir/replay.sh"
}

passed=0 failed=0
started=$SECONDS
run_dir=
trap 'rm -rf "$run_dir"' EXIT
for ((game = first; game < first + games; game++)); do
  run_dir=$(fresh_game_folder)
  read -r seed level people < <(python3 scripts/soak_script.py "$game" "$frames" "$run_dir/game.keys")
  game_started=$SECONDS
  status=0
  (cd "$run_dir" && eval "$(autoplay_command "$seed" game.keys "$game")") >"$run_dir/autoplay.log" 2>&1 || status=$?
  log=$run_dir/autoplay.log
  summary=$(grep -E '^frames=' "$log" | tail -n 1)
  ran=$(sed -nE 's/^frames=([0-9]+).*/\1/p' <<<"$summary")
  mode=$(sed -nE 's/.* mode=(-?[0-9]+).*/\1/p' <<<"$summary")
  [ -n "$mode" ] || mode=$(sed -nE 's/^frame [0-9]+ mode ([0-9]+)$/\1/p' "$log" | tail -n 1)
  problem=
  if grep -qE 'Sanitizer|runtime error:' "$log"; then
    problem="sanitizer report"
  elif grep -q ': hang: ' "$log"; then
    problem="hang"
  elif grep -q ': invariant broken: ' "$log"; then
    problem="invariant broken"
  elif [ "$status" -eq 124 ]; then
    problem="timed out"
  elif [ "$status" -ne 0 ] || [ -z "$summary" ]; then
    problem="exit status $status"
  fi
  line="game $game seed=$seed level=$level people=$people frames=${ran:-?} mode=${mode:-?} exit=$status"
  line+=" ($((SECONDS - game_started)) s)"
  if [ -z "$problem" ]; then
    echo "$line ok"
    passed=$((passed + 1))
  else
    kept=$keep/game-$game
    mkdir -p "$kept"
    cp "$run_dir/game.keys" "$log" "$kept/"
    write_replay "$kept" "$seed" "$game"
    grep -E 'autoplay: frame|Sanitizer|runtime error:' "$log" | head -n 5 | sed 's/^/    /'
    echo "$line FAILED: $problem; kept in $kept; replay: $kept/replay.sh"
    failed=$((failed + 1))
  fi
  rm -rf "$run_dir"
done

echo "soak: $games games, $passed passed, $failed failed in $((SECONDS - started)) s"
if [ "$failed" -eq 0 ] && [ -z "${SOAK_KEEP:-}" ]; then rmdir "$keep"; fi
[ "$failed" -eq 0 ]
