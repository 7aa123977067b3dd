#!/usr/bin/env python3
"""Finishes the phone page in its build folder after the game is linked: the page, its script, the
manifest, the icons and the offline copy's service worker, each linked file addressed with its
content's hash (so it can be cached for good), one version for the whole build, and gzip and
brotli copies beside every file worth compressing. The same sources give the same bytes: the
file packager's random package id is replaced by one made from the packaged data. Builds are
ordered by a serial, the time of the commit they were built from (SOURCE_DATE_EPOCH when set).

usage: stamp.py WEB_SOURCE_DIR PAGE_DIR [--salt TEXT] [--serial N]"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402

GAME_FILES = ["bottle-range.js", "bottle-range.wasm", "bottle-range.data"]
PAGE_SCRIPTS = ["tabs.js", "notices.js", "updates.js", "page.js"]  # in the order the page runs them
PACKAGE_ID = re.compile(r'"package_uuid":\s*"[0-9a-fA-F-]{36}"')
DATA_PATH = re.compile(r'(["\'])(datafile_)?/[^"\']*/bottle-range\.data\1')  # the folder it was linked in
COMPRESSED_KINDS = (".html", ".js", ".wasm", ".data", ".webmanifest")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:16]


def fill(template, values):
    for key, value in values.items():
        template = template.replace(f"@{key}@", value)
    return template


def write_text(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def steady_glue(out):
    """The glue script names its data package with a random id and with the folder it was linked
    in, neither of which anything here reads: an id made from the data and the bare file name keep
    the script the same from one link to the next, wherever it was built."""
    script = os.path.join(out, "bottle-range.js")
    with open(script, encoding="utf-8") as f:
        text = f.read()
    h = digest(os.path.join(out, "bottle-range.data"))
    steady = f'"package_uuid":"{h[:8]}-{h[8:12]}-{h[12:16]}-0000-000000000000"'
    fixed, count = PACKAGE_ID.subn(steady, text)
    if count != 1:
        sys.exit(f"stamp: expected one package id in {script}, found {count}")
    fixed = DATA_PATH.sub(lambda m: f"{m[1]}{m[2] or ''}bottle-range.data{m[1]}", fixed)
    if fixed != text:
        write_text(script, fixed)


def build_serial(source):
    """Orders builds: SOURCE_DATE_EPOCH, else the time of the commit the sources are at, else 0."""
    if os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"], capture_output=True,
                             text=True, check=True).stdout.strip()
        return int(out) if out.isdigit() else 0
    except (OSError, subprocess.CalledProcessError):
        return 0


def make_icons(source, out):
    """Draws the icons again only when their drawing code changed (they take a few seconds)."""
    script = os.path.join(source, "icons.py")
    names = [name for name, _, _ in icons.ICONS]
    fresh = all(os.path.exists(os.path.join(out, n)) and
                os.path.getmtime(os.path.join(out, n)) >= os.path.getmtime(script) for n in names)
    return names if fresh else icons.write_icons(out)


def manifest(versions):
    def icon(name, size, purpose):
        return {"src": f"{name}?v={versions[name]}", "sizes": f"{size}x{size}", "type": "image/png",
                "purpose": purpose}

    return {
        "name": "Bottle Range",
        "short_name": "Bottle Range",
        "description": "Break every bottle with the bullets you have before the clock runs out.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": "#1d140c",
        "background_color": "#1d140c",
        "icons": [icon(name, size, "maskable" if inset > 0 else "any") for name, size, inset in icons.ICONS],
    }


def newer(copy, original):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(original)


def compress(path):
    """Writes PATH.gz (and PATH.br where Debian's brotli is installed) unless they are up to date;
    returns the gzipped size."""
    brotli = shutil.which("brotli")
    if newer(path + ".gz", path) and (not brotli or newer(path + ".br", path)):
        return os.path.getsize(path + ".gz")
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))
    if brotli:
        subprocess.run(["brotli", "-f", "-q", "11", "-o", path + ".br", path], check=True)
        os.utime(path + ".br")  # brotli gives its output the input's time, which reads as stale
    elif os.path.exists(path + ".br"):
        os.remove(path + ".br")  # a stale copy must never be served for a newer file
    return os.path.getsize(path + ".gz")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--salt", default="", help="mixed into the build's version (tests use it)")
    parser.add_argument("--serial", type=int, help="the build's place in order (tests use it)")
    args = parser.parse_args()
    source, out = args.source, args.out
    serial = args.serial if args.serial is not None else build_serial(source)

    steady_glue(out)
    for name in PAGE_SCRIPTS:
        shutil.copyfile(os.path.join(source, name), os.path.join(out, name))
    linked = GAME_FILES + PAGE_SCRIPTS + make_icons(source, out)
    versions = {name: digest(os.path.join(out, name)) for name in linked}
    write_text(os.path.join(out, "manifest.webmanifest"), json.dumps(manifest(versions), indent=1) + "\n")
    versions["manifest.webmanifest"] = digest(os.path.join(out, "manifest.webmanifest"))
    whole = hashlib.sha256((json.dumps(versions, sort_keys=True) + args.salt + str(serial)).encode()).hexdigest()[:16]

    build = {"version": whole, "serial": serial,
             "files": {n: {"v": versions[n], "size": os.path.getsize(os.path.join(out, n))} for n in GAME_FILES}}
    scripts = "\n".join(f'<script src="{n}?v={versions[n]}"></script>' for n in PAGE_SCRIPTS)
    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        page = fill(f.read(), {"BUILD_JSON": json.dumps(build, sort_keys=True), "PAGE_SCRIPTS": scripts})
    write_text(os.path.join(out, "index.html"), page)

    offline = ["./", "manifest.webmanifest"] + [f"{n}?v={versions[n]}" for n in linked]
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = fill(f.read(), {"VERSION": whole, "SERIAL": str(serial), "FILES_JSON": json.dumps(offline)})
    write_text(os.path.join(out, "sw.js"), worker)

    download = 0
    for name in sorted(os.listdir(out)):
        if name.endswith(COMPRESSED_KINDS):
            size = compress(os.path.join(out, name))
            if name != "sw.js" and (name in GAME_FILES or name in PAGE_SCRIPTS or name == "index.html"):
                download += size
    print(f"version {whole}; first download {download} bytes gzipped")


if __name__ == "__main__":
    main()
