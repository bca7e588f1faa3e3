#!/usr/bin/env bash
# logic_frames.sh [BUILD_DIR]: logic frames per second of the headless game (no drawing) over fixed scripts:
# the title, the character selection, a level-0 game with four computer players through its first round of
# turns, a person's turn in the street and on the board, and a whole level-2 game with four computer players
# (seed 7: twelve rounds, to the closing picture). Each figure is the best of three runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
scripts=$here/../tests/tools/autoplay
cd "$build/dist/korokoro"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

selection=$(mktemp)
trap 'rm -f "$selection"' EXIT
printf '200 press SPACE\n260 press DOWN\n280 press SPACE\n400 press SPACE\n' >"$selection"

best() {
  local name=$1 frames=$2 keys=$3 top=0 fps
  for _ in 1 2 3; do
    fps=$(./autoplay --seed 7 --frames "$frames" --timedemo ${keys:+--keys "$keys"} 2>/dev/null | sed -n 's/.* fps=\([0-9]*\).*/\1/p')
    [ "${fps:-0}" -gt "$top" ] && top=$fps
  done
  printf '%-22s %6d frames  %8d logic frames/s (%d x real time)\n' "$name" "$frames" "$top" $((top * 17 / 1000))
}

best title 20000 ""
best "character selection" 20000 "$selection"
best "computer turns" 8000 "$scripts/level0_no_people.keys"
best "a person's turn" 5950 "$scripts/person_turn.keys"
best "a whole level-2 game" 215000 "$scripts/no_people_game.keys"
