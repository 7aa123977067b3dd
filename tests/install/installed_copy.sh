#!/usr/bin/env bash
# The installed game reads its own content: installs into a scratch prefix, damages a level in the
# installed copy only and sees the installed program refuse it, restores it and plays level 1
# headless; the same prefix moved elsewhere still plays. Usage: installed_copy.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1" source="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# No override, and a home of its own: the player's progress is never touched.
run() { env -u BR_CONTENT_DIR HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" "$@"; }

prefix="$tmp/prefix"
# Everything is in the default component; naming it keeps the player's own install_manifest.txt
# (what a --prefix install is removed by) from being overwritten by this scratch install.
"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" --component Unspecified >/dev/null
game="$prefix/games/bottle-range"
content="$prefix/share/bottle-range/content"
script="$source/tests/scenarios/levels/level_1.brs"

expected=(games/bottle-range share/doc/bottle-range/copyright share/doc/bottle-range/changelog.gz
          share/bottle-range/content/levels/level_1.json
          share/bottle-range/content/gameplay.json share/man/man6/bottle-range.6.gz)
if [ -e "$build/br_make_icons" ]; then  # a build with the window
  expected+=(share/applications/example.brasslantern.BottleRange.desktop
             share/metainfo/example.brasslantern.BottleRange.metainfo.xml)
  for size in 16 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/bottle-range.png")
  done
fi
for f in "${expected[@]}"; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
diff -r "$source/content" "$content" >/dev/null || fail "installed content differs from the source's"

version="$(run "$game" --version)"
[[ "$version" == "bottle-range "* ]] || fail "--version printed: $version"
zcat "$prefix/share/man/man6/bottle-range.6.gz" | grep -q -- '\\-\\-version' ||
  fail "the man page does not list --version"

# A level broken in the installed copy only: the installed game must refuse it (exit 3, bad
# content), naming the installed file — the source tree's intact copy is not what it reads.
level="$content/levels/level_1.json"
cp "$level" "$tmp/level_1.json"
printf '{"props": [' >"$level"
set +e
out="$(run "$game" --headless --script "$script" 2>&1)"
code=$?
set -e
[ "$code" -eq 3 ] || fail "damaged content: exit $code, wanted 3; output: $out"
grep -qF "$level" <<<"$out" || fail "the message does not name $level: $out"
cmp -s "$source/content/levels/level_1.json" "$tmp/level_1.json" || fail "the source copy changed"

cp "$tmp/level_1.json" "$level"
run "$game" --headless --script "$script" || fail "level 1 from the installed game"

# Installed trees can be moved: the program finds the content beside itself wherever it is.
mv "$prefix" "$tmp/moved"
run "$tmp/moved/games/bottle-range" --headless --script "$script" || fail "level 1 after moving the prefix"
echo "installed copy: refused damaged content, played level 1, played again after a move"
