#!/usr/bin/env bash
# Runs a short headless game (menu, level 3 for 100 frames, a coin change) on one data folder under
# a sweep of address-space limits (ulimit -v), and after each run checks that the store still opens
# with every value it held. Prints one line per outcome kind and exits 1 if any run crashed (a
# signal, an uncaught exception) or lost a value.
#
# Usage: tools/attack/memory_limits.sh [GAME] [FROM_KB] [TO_KB] [STEP_KB]
set -u
game=${1:-build/release/bottle-range}
from=${2:-28000}
to=${3:-60000}
step=${4:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data

cat >"$work/setup.brs" <<'BRS'
pref set int Tcoins 1050
pref set int level_complete 20
frames 1
BRS
cat >"$work/play.brs" <<'BRS'
load 1
frames 5
pref set string level_name level_3
pref set int level_num 3
load main_scene
frames 100
pref set int Tcoins 1051
frames 1
BRS
cat >"$work/check.brs" <<'BRS'
expect pref.level_complete 20
print pref.Tcoins
BRS
"$game" --headless --data-dir "$data" --script "$work/setup.brs" || exit 2

declare -A seen
bad=0 tried=0
for ((kb = from; kb <= to; kb += step)); do
    tried=$((tried + 1))
    (ulimit -v "$kb"; exec "$game" --headless --data-dir "$data" --script "$work/play.brs") \
        >/dev/null 2>"$work/err"
    rc=$?
    case $rc in
        0) kind="finished" ;;
        5) if grep -q "^out of memory$" "$work/err"; then kind="out of memory, exit 5"; else kind="exit 5 without the message"; bad=1; fi ;;
        127) kind="the loader could not map a library (before the game starts)" ;;
        *) kind="exit $rc: $(tail -n 1 "$work/err")"; bad=1 ;;
    esac
    coins=$("$game" --headless --data-dir "$data" --script "$work/check.brs" 2>&1)
    case $coins in
        "pref.Tcoins = 1050"|"pref.Tcoins = 1051") ;;
        *) kind="$kind; store after it: $coins"; bad=1 ;;
    esac
    seen[$kind]=$(( ${seen[$kind]:-0} + 1 ))
    # Put the coins back so the next run's change shows again.
    "$game" --headless --data-dir "$data" --script "$work/setup.brs" >/dev/null 2>&1
done
echo "limits tried: $tried (${from}..${to} KB, step $step)"
for kind in "${!seen[@]}"; do echo "  ${seen[$kind]} x $kind"; done
exit $bad
