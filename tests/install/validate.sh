#!/usr/bin/env bash
# Checks the menu entry or the software-centre description with the freedesktop validators; exits 77
# (skipped) when the validator is not installed.
set -euo pipefail
kind="$1" file="$2"
case "$kind" in
  desktop)
    command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate not installed"; exit 77; }
    out="$(desktop-file-validate "$file" 2>&1)" || { echo "$out"; exit 1; }
    # It exits 0 on hints too; a clean entry prints nothing at all.
    [ -z "$out" ] || { echo "$out"; exit 1; }
    ;;
  metainfo)
    command -v appstreamcli >/dev/null || { echo "appstreamcli not installed"; exit 77; }
    # The id follows the studio's domain under .example, a top-level domain the validator does not
    # list; that remark alone is lowered to a hint, and every other remark fails.
    appstreamcli validate --no-net --strict --override=cid-maybe-not-rdns=pedantic "$file"
    ;;
  *) echo "usage: validate.sh desktop|metainfo FILE" >&2; exit 2 ;;
esac
echo "$kind: $file is clean"
