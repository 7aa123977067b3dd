#!/usr/bin/env bash
# Checks a built Debian package: lintian's verdict, its control data and file list, then the game unpacked into a
# scratch root (content refused when damaged, found only beside the program, level 1 played
# headless, the menu entry started in a virtual display keeping progress in the XDG data folder).
# As root (or with sudo) on a machine without the game it also installs the package with apt-get,
# plays the installed game, and removes the package again. Usage: package_test.sh DEB
set -euo pipefail
deb="$(realpath "$1")"
source="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
installed=""
cleanup() {
  if [ -n "$installed" ]; then $installed apt-get purge -o DPkg::Lock::Timeout=120 -y -qq bottle-range >/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
level_script="$source/tests/scenarios/levels/level_1.brs"
app=example.brasslantern.BottleRange

# --- lintian: no error and no warning (informational notes are shown, not failed on)
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps installs it)"
verdict="$(lintian --fail-on error,warning "$deb" 2>&1)" || { echo "$verdict" >&2; fail "lintian"; }
echo "lintian: ${verdict:-no error, no warning}"

# --- control data: shlibdeps found the libraries, the font and GL are declared
depends="$(dpkg-deb -f "$deb" Depends)"
for dep in fonts-dejavu-core libgl1 libc6 libsdl2-2.0-0 libsqlite3-0 libbullet libepoxy0; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = bottle-range ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"

listing="$(dpkg -c "$deb")"
for f in ./usr/games/bottle-range ./usr/share/applications/$app.desktop \
  ./usr/share/doc/bottle-range/copyright ./usr/share/doc/bottle-range/changelog.gz \
  ./usr/share/metainfo/$app.metainfo.xml ./usr/share/man/man6/bottle-range.6.gz \
  ./usr/share/bottle-range/content/levels/level_20.json ./usr/share/icons/hicolor/256x256/apps/bottle-range.png; do
  grep -qF " $f" <<<"$listing" || fail "not in the package: $f"
done

# --- one run of the game as a player would start it: headless level 1, then the menu entry's
# command in a virtual display, with a home of its own
play() {
  local game="$1" home="$2"
  mkdir -p "$home"
  env -u BR_CONTENT_DIR -u XDG_DATA_HOME HOME="$home" "$game" --headless --script "$level_script" ||
    fail "level 1 headless from $game"
  local code=0
  env -u BR_CONTENT_DIR -u XDG_DATA_HOME HOME="$home" SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s '-screen 0 1080x1920x24' timeout -s TERM 6 "$game" >"$home/window.log" 2>&1 ||
    code=$?
  [ "$code" -eq 0 ] || [ "$code" -eq 124 ] || { cat "$home/window.log"; fail "window run exit $code"; }
  [ -f "$home/.local/share/bottle-range/prefs.db" ] ||
    { cat "$home/window.log"; fail "no progress in $home/.local/share/bottle-range"; }
  env -u XDG_DATA_HOME HOME="$home" "$game" progress export "$home/saved.json" >/dev/null
  grep -q '"Privacy"' "$home/saved.json" || fail "the first start saved nothing: $(cat "$home/saved.json")"
}

# --- unpacked into a scratch root
root="$tmp/root"
dpkg -x "$deb" "$root"
game="$root/usr/games/bottle-range"
"$game" --version | grep -q "^bottle-range " || fail "--version"
for f in "$root/usr/share/applications/$app.desktop"; do "$source/tests/install/validate.sh" desktop "$f"; done
"$source/tests/install/validate.sh" metainfo "$root/usr/share/metainfo/$app.metainfo.xml"
content="$root/usr/share/bottle-range/content"
mv "$content" "$tmp/content"
set +e
out="$(env -u BR_CONTENT_DIR "$game" --headless </dev/null 2>&1)"
code=$?
set -e
[ "$code" -eq 3 ] || fail "without its content: exit $code, wanted 3: $out"
grep -qF "$content" <<<"$out" || fail "the message does not name $content: $out"
grep -qF "$source" <<<"$out" && fail "a packaged game looked in the source tree: $out"
mv "$tmp/content" "$content"
play "$game" "$tmp/home-scratch"
echo "scratch root: Depends, files, refusal without content, level 1, window start and progress checked"

# --- installed for real, when this machine allows it and does not have the game already
sudo=""
[ "$(id -u)" -eq 0 ] || { sudo -n true 2>/dev/null && sudo="sudo -n"; } || {
  echo "apt-get install skipped: not root and no sudo"; exit 0; }
if dpkg-query -W -f='${Status}' bottle-range 2>/dev/null | grep -q "ok installed"; then
  echo "apt-get install skipped: bottle-range is already installed here"
  exit 0
fi
installed="${sudo:-env}"
DEBIAN_FRONTEND=noninteractive $installed apt-get install -o DPkg::Lock::Timeout=120 -y -qq --no-install-recommends "$deb" >/dev/null
[ -x /usr/games/bottle-range ] || fail "apt-get install did not put /usr/games/bottle-range"
if command -v man >/dev/null; then man -w bottle-range >/dev/null || fail "man does not find the page"; fi
exec_line="$(sed -n 's/^Exec=//p' /usr/share/applications/$app.desktop)"
# A desktop session's PATH holds /usr/games (Debian's profile puts it there; root's does not).
[ "$(PATH="$PATH:/usr/games" command -v "$exec_line")" = /usr/games/bottle-range ] ||
  fail "the menu entry starts $exec_line"
play /usr/games/bottle-range "$tmp/home-installed"
$installed apt-get purge -o DPkg::Lock::Timeout=120 -y -qq bottle-range >/dev/null
installed=""
[ ! -e /usr/games/bottle-range ] && [ ! -e /usr/share/bottle-range ] || fail "purge left files behind"
echo "apt-get: installed, played level 1, started from the menu command, removed"
