#!/usr/bin/env bash
# Window figures on the software renderer under one virtual display, each beside its floor
# (window_floor: a bare SDL2 + GL window, or a small lit scene), runs alternated, medians:
#   start      exec to first presented frame at 540x960 and 1080x1920, and (start_gl) to the
#              game's first frame drawn by GL
#   frames     p50 / p99 frame time of the menu, level 12 and level 20 at 1080x1920 (all threads)
#              and at 540x960 on two pinned threads: medians over the runs of each run's figure
#   memory     peak resident memory of the menu and of level 12 in play, 540x960 and 1080x1920,
#              beside the floor program drawing its one lit program; and, for reference, that
#              floor beside the bare window (what compiling and running a single shader costs on
#              this renderer)
# Prints "key game floor" lines (milliseconds, or MiB for memory); the reference's line is
# "memory_one_program_SIZE one-program bare-window".
# Usage: bench/window/figures.sh [RUNS] [start|frames|memory ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${BR_FIGURES_DISPLAY:-}" ]; then
  BR_FIGURES_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1080x1920x24' "$0" "$@"
fi
runs="${1:-5}"
shift || true
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(start frames memory)
game=build/release/bottle-range
floor=build/release/window_floor
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
printf 'frames 120\n' >"$tmp/frames120.brs"

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) printf "%.1f", a[int((NR + 1) / 2)]; else print "n/a" }'; }
p99() { sort -n | awk '{ a[NR] = $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; printf "%.1f", a[i] }'; }

# Milliseconds from just before exec to the first frame on the screen the program logs, and to
# its first frame drawn by GL (the game's first frame on an X11 display is a picture drawn without
# GL) into "$tmp/gl".
first_frame() {
  local log="$tmp/first.log" t0
  rm -f "$log"
  t0="$EPOCHREALTIME"
  "$@" --frame-log "$log" >/dev/null 2>&1 || true
  awk -v t0="$t0" '/^first_frame_unix_ns/ { printf "%.1f\n", ($2 / 1e6) - t0 * 1000 }' "$log"
  awk -v t0="$t0" '/^first_gl_frame_unix_ns/ { printf "%.1f\n", ($2 / 1e6) - t0 * 1000 }' "$log" >>"$tmp/gl"
}

start() {
  local size
  for size in 540x960 1080x1920; do
    : >"$tmp/g" ; : >"$tmp/f"; : >"$tmp/gl"
    for _ in $(seq "$runs"); do
      first_frame "$game" --size "$size" --script bench/window/first_frame.brs >>"$tmp/g"
      first_frame "$floor" --size "$size" >>"$tmp/f"
    done
    echo "start_$size $(median <"$tmp/g") $(median <"$tmp/f")"
    echo "start_gl_$size $(median <"$tmp/gl") $(median <"$tmp/f")"
  done
}

# Frame times of one game script and the floor scene, under the same thread limits: RUNS pairs,
# alternated, and the medians of their p50s and of their p99s (one run's p99 is its six slowest
# frames, which a moment of the machine's load can make).
frame_times() {
  local name="$1" size="$2" script="$3"
  shift 3
  : >"$tmp/g50"; : >"$tmp/g99"; : >"$tmp/f50"; : >"$tmp/f99"
  for _ in $(seq "$runs"); do
    "$@" "$game" --size "$size" --script "$script" --frame-log "$tmp/play.log" >/dev/null 2>&1 || true
    "$@" "$floor" --size "$size" --scene --frames 600 --frame-log "$tmp/floor.log" >/dev/null 2>&1 || true
    awk '/^frame_ms/ { print $2 }' "$tmp/play.log" | median >>"$tmp/g50"; echo >>"$tmp/g50"
    awk '/^frame_ms/ { print $2 }' "$tmp/play.log" | p99 >>"$tmp/g99"; echo >>"$tmp/g99"
    awk '/^frame_ms/ { print $2 }' "$tmp/floor.log" | median >>"$tmp/f50"; echo >>"$tmp/f50"
    awk '/^frame_ms/ { print $2 }' "$tmp/floor.log" | p99 >>"$tmp/f99"; echo >>"$tmp/f99"
  done
  echo "frames_${name}_$size $(median <"$tmp/g50")/$(median <"$tmp/g99") $(median <"$tmp/f50")/$(median <"$tmp/f99")"
}

frames() {
  local scene
  for scene in menu level12 level20; do
    frame_times "$scene" 1080x1920 "bench/window/${scene}_play.brs" env
    frame_times "$scene" 540x960 "bench/window/${scene}_play.brs" env LP_NUM_THREADS=2 taskset -c 2,3
  done
}

peak_mib() { /usr/bin/time -f 'peak_kb %M' "$@" 2>&1 >/dev/null | awk '/^peak_kb/ { printf "%.1f\n", $2 / 1024 }'; }

memory() {
  local size
  for size in 540x960 1080x1920; do
    : >"$tmp/g" ; : >"$tmp/l" ; : >"$tmp/f" ; : >"$tmp/s"
    for _ in $(seq "$runs"); do
      peak_mib "$game" --size "$size" --scene MainMenu --script "$tmp/frames120.brs" >>"$tmp/g"
      peak_mib "$floor" --size "$size" --scene --frames 120 >>"$tmp/s"
      peak_mib "$game" --size "$size" --script bench/window/level12_play.brs >>"$tmp/l"
      peak_mib "$floor" --size "$size" --frames 120 >>"$tmp/f"
    done
    echo "memory_menu_$size $(median <"$tmp/g") $(median <"$tmp/s")"
    echo "memory_level12_$size $(median <"$tmp/l") $(median <"$tmp/s")"
    echo "memory_one_program_$size $(median <"$tmp/s") $(median <"$tmp/f")"
  done
}

for part in "${parts[@]}"; do "$part"; done
