#!/bin/sh
# CPU seconds per 30 s of the window, beside the floor program drawing its lit scene at 60 fps:
# the idle menu (daily window closed), a paused level, and a level in play with nothing moving.
# Each sample is one program under a virtual display of its own; the CPU counted is the program's
# and the display server's (it takes every presented frame). Three rounds, the four runs
# alternated in each; prints every sample and then "row median floor_median ratio" lines.
# Usage: bench/window/idle_cpu.sh [ROUNDS] [SECONDS]   (from the top of the source tree, built)
set -eu
rounds="${1:-3}"
seconds="${2:-30}"
game=build/release/bottle-range
floor=build/release/window_floor
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
ticks="$(getconf CLK_TCK)"

# Scripts: the state, then the window's own loop for the measured time and a little more.
live=$((seconds + 3))
cat >"$tmp/menu.brs" <<SCRIPT
ad interstitial off
ad video-interstitial off
pref set int Privacy 1
load 1
seconds 0.5
press DailyRewardsInterface.buttonCloseWindow
seconds 1
live $live
SCRIPT
level_start='ad interstitial off
ad video-interstitial off
pref set string level_name level_1
pref set int level_num 1
load main_scene
frames 5
press pause_resume.Instruction_panel
frames 5'
printf '%s\nlive %s\n' "$level_start" "$live" >"$tmp/still.brs"
printf '%s\npress pause_resume.pause_game\nframes 3\nlive %s\n' "$level_start" "$live" >"$tmp/paused.brs"

# One sample, run inside its own xvfb-run: CPU seconds of the program and the X server over the
# measured time, counted from the program's first frame (the floor) or its live loop (the game).
cat >"$tmp/sample.sh" <<'SAMPLE'
#!/bin/sh
set -eu
log="$1"; seconds="$2"; ticks="$3"; mark="$4"; shift 4
server="$(ps -o pid=,comm= --ppid "$(ps -o ppid= -p $$ | tr -d ' ')" | awk '$2 == "Xvfb" { print $1 }')"
"$@" >/dev/null 2>&1 &
pid=$!
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
until grep -q "^$mark" "$log" 2>/dev/null; do sleep 0.05; done
a="$(cpu "$pid")"; x="$(cpu "$server")"
sleep "$seconds"
b="$(cpu "$pid")"; y="$(cpu "$server")"
wait "$pid" || true
echo "$(( b - a + y - x ))" | awk -v t="$ticks" '{ printf "%.2f\n", $1 / t }'
SAMPLE
chmod +x "$tmp/sample.sh"

sample() {
  rm -f "$tmp/log"
  xvfb-run -a -s '-screen 0 1080x1920x24' "$tmp/sample.sh" "$tmp/log" "$seconds" "$ticks" "$@"
}
frames=$(( (seconds + 5) * 60 ))
for round in $(seq "$rounds"); do
  for row in floor menu paused still; do
    if [ "$row" = floor ]; then
      v="$(sample first_frame "$floor" --size 540x960 --scene --fps 60 --frames "$frames" --frame-log "$tmp/log")"
    else
      v="$(sample live "$game" --size 540x960 --script "$tmp/$row.brs" --frame-log "$tmp/log")"
    fi
    echo "sample $round $row $v"
    echo "$v" >>"$tmp/$row"
  done
done
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
f="$(median "$tmp/floor")"
for row in menu paused still; do
  m="$(median "$tmp/$row")"
  echo "$row $m $f $(echo "$m $f" | awk '{ printf "%.2f", $1 / $2 }')x"
done
