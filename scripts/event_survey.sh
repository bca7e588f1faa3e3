#!/bin/sh
# Plays SEEDS whole games with no people at game LEVEL (0, 1 or 2; 0 when not given), seeds 1..SEEDS, the
# fast run without drawing, and prints how often each kind of event happened: the personal events at a
# turn's start, the disasters of the event phase and the town events of the aftermath. Kinds that only
# exist at game level 2 are listed too and stay at 0 at the other levels.
# Uses the built game in build/dist/korokoro; KORO_GAME names another game folder.
#   scripts/event_survey.sh 20
#   scripts/event_survey.sh 10 2
set -eu

seeds=${1:-}
level=${2:-0}
case $seeds in '' | *[!0-9]*) echo "usage: $0 SEEDS [LEVEL]" >&2; exit 2 ;; esac
case $level in 0 | 1) frames=100000 ;; 2) frames=220000 ;; *) echo "$0: LEVEL is 0, 1 or 2" >&2; exit 2 ;; esac

root=$(cd "$(dirname "$0")/.." && pwd)
game=${KORO_GAME:-$root/build/dist/korokoro}
[ -x "$game/autoplay" ] || { echo "$0: no autoplay in $game (build the autoplay target)" >&2; exit 1; }

kinds="money_gift goods_gift_11 goods_gift_12 goods_gift_13 goods_gift_14 lot_gift \
money_loss small_money_loss goods_halved yield_loss_13 yield_loss_14 \
shower_boost_11 boost_12 earthquake typhoon falling_object \
lost_growth_13 lost_growth_14 market_loss burn_out"

traces=$(mktemp -d)
trap 'rm -rf "$traces"' EXIT
# Title, the title menu's row of the level, no people, the opening story skipped.
keys=$traces/keys
{
    echo "200 press SPACE"
    step=0
    while [ "$step" -le "$level" ]; do echo "$((260 + 10 * step)) press DOWN"; step=$((step + 1)); done
    echo "320 press SPACE"
    echo "420 press UP"
    echo "440 press SPACE"
} >"$keys"
seed=1
while [ "$seed" -le "$seeds" ]; do
    (cd "$game" && ./autoplay --seed "$seed" --frames "$frames" --timedemo --trace --keys "$keys") >"$traces/trace.$seed"
    last=$(tail -n 1 "$traces/trace.$seed")
    case $last in
        *" mode=37 "*) ;;
        *) echo "$0: seed $seed did not reach the closing picture: $last" >&2; exit 1 ;;
    esac
    seed=$((seed + 1))
done

printf '%-18s %6s %6s\n' kind events games
for kind in $kinds; do
    events=$(cat "$traces"/trace.* | grep -c "^event [0-9]* $kind\$" || true)
    games=$(grep -l "^event [0-9]* $kind\$" "$traces"/trace.* | wc -l)
    printf '%-18s %6d %6d\n' "$kind" "$events" "$games"
done
unknown=$(cat "$traces"/trace.* | grep '^event ' | awk '{print $3}' | sort -u | while read -r kind; do
    case " $kinds " in *" $kind "*) ;; *) echo "$kind" ;; esac
done)
[ -z "$unknown" ] || echo "other kinds: $unknown"
printf 'games: %s at level %s, all to the closing picture\n' "$seeds" "$level"
