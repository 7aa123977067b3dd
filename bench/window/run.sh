#!/usr/bin/env bash
# Window figures on the software renderer under a virtual display: process start to first presented
# frame (median of 5 runs), and the median / 99th-percentile frame time of level 12 at 1080x1920.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=build/release/bottle-range
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() { xvfb-run -a -s '-screen 0 1080x1920x24' "$game" "$@" 2>/dev/null; }
for i in 1 2 3 4 5; do
  run --size 540x960 --script bench/window/first_frame.brs --frame-log "$tmp/start$i.log"
  grep first_frame_ms "$tmp/start$i.log" | awk '{print $2}'
done | sort -n | awk '{a[NR]=$1} END {printf "start to first frame (540x960): median %.0f ms\n", a[int((NR+1)/2)]}'
run --size 1080x1920 --script bench/window/level12_play.brs --frame-log "$tmp/play.log"
grep '^frame_ms' "$tmp/play.log" | awk '{print $2}' | sort -n |
  awk '{a[NR]=$1} END {printf "level 12 at 1080x1920: %d frames, median %.1f ms, p99 %.1f ms\n", NR, a[int((NR+1)/2)], a[int(NR*0.99)]}'
/usr/bin/time -f "peak resident memory in the window: %M KB" xvfb-run -a -s '-screen 0 1080x1920x24' \
  "$game" --size 1080x1920 --script bench/window/level12_play.brs 2>&1 >/dev/null | grep peak || true
