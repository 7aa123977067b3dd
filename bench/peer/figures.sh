#!/usr/bin/env bash
# The same figures as bench/window/figures.sh for a peer: a scene of twenty lit bottles under a
# procedural sky made in the Godot 3 engine (Debian's godot3 package), beside the game in the same
# run, alternated, under one virtual display. Prints "key game peer" lines:
#   start_SIZE          exec to first drawn frame (ms)
#   frames_SIZE         p50/p99 frame time, level 12 against the peer scene (ms); 1080x1920 on all
#                       threads, 540x960 on two pinned threads
#   memory_SIZE         peak resident memory, menu against the peer scene (MiB)
# Prints nothing when godot3 is not installed.
# Usage: bench/peer/figures.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v godot3 >/dev/null || exit 0
if [ -z "${BR_FIGURES_DISPLAY:-}" ]; then
  BR_FIGURES_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$PWD/bench/peer/figures.sh" "$@"
fi
runs="${1:-5}"
game=build/release/bottle-range
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
printf 'frames 120\n' >"$tmp/frames120.brs"

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) printf "%.1f", a[int((NR + 1) / 2)]; else print "n/a" }'; }
p99() { sort -n | awk '{ a[NR] = $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; printf "%.1f", a[i] }'; }

# The peer writes "first_frame_unix_ms T" and "frame_ms X" lines to $PEER_OUT.
peer() {
  local size="$1" seconds="$2"
  shift 2
  rm -f "$tmp/peer.log"
  PEER_OUT="$tmp/peer.log" PEER_SECONDS="$seconds" "$@" godot3 --path bench/peer --resolution "$size" \
    --audio-driver Dummy >/dev/null 2>&1 || true
}

start() {
  local size t0
  for size in 540x960 1080x1920; do
    : >"$tmp/g" ; : >"$tmp/p"
    for _ in $(seq "$runs"); do
      rm -f "$tmp/first.log"
      t0="$EPOCHREALTIME"
      "$game" --size "$size" --script bench/window/first_frame.brs --frame-log "$tmp/first.log" >/dev/null 2>&1 || true
      awk -v t0="$t0" '/^first_frame_unix_ns/ { printf "%.1f\n", ($2 / 1e6) - t0 * 1000 }' "$tmp/first.log" >>"$tmp/g"
      t0="$EPOCHREALTIME"
      peer "$size" 0
      awk -v t0="$t0" '/^first_frame_unix_ms/ { printf "%.1f\n", $2 - t0 * 1000 }' "$tmp/peer.log" >>"$tmp/p"
    done
    echo "start_$size $(median <"$tmp/g") $(median <"$tmp/p")"
  done
}

frames() {
  local size limits
  for size in 1080x1920 540x960; do
    limits=(env)
    [ "$size" = 540x960 ] && limits=(env LP_NUM_THREADS=2 taskset -c 2,3)
    "${limits[@]}" "$game" --size "$size" --script bench/window/level12_play.brs --frame-log "$tmp/play.log" >/dev/null 2>&1 || true
    peer "$size" 10 "${limits[@]}"
    local g p
    g="$(awk '/^frame_ms/ { print $2 }' "$tmp/play.log" | median)/$(awk '/^frame_ms/ { print $2 }' "$tmp/play.log" | p99)"
    p="$(awk '/^frame_ms/ { print $2 }' "$tmp/peer.log" | median)/$(awk '/^frame_ms/ { print $2 }' "$tmp/peer.log" | p99)"
    echo "frames_$size $g $p"
  done
}

peak_mib() { /usr/bin/time -f 'peak_kb %M' "$@" 2>&1 >/dev/null | awk '/^peak_kb/ { printf "%.1f\n", $2 / 1024 }'; }

memory() {
  local size
  for size in 540x960 1080x1920; do
    : >"$tmp/g" ; : >"$tmp/p"
    for _ in $(seq "$runs"); do
      peak_mib "$game" --size "$size" --scene MainMenu --script "$tmp/frames120.brs" >>"$tmp/g"
      PEER_SECONDS=2 peak_mib godot3 --path bench/peer --resolution "$size" --audio-driver Dummy >>"$tmp/p"
    done
    echo "memory_$size $(median <"$tmp/g") $(median <"$tmp/p")"
  done
}

start
frames
memory
