#!/usr/bin/env python3
"""Finishes the phone page in its build folder after the game is linked: the page, its script, the
manifest, the icons and the offline copy's service worker, each linked file addressed with its
content's hash (so it can be cached for good), one version for the whole build, and gzip and
brotli copies beside every file worth compressing.

usage: stamp.py WEB_SOURCE_DIR PAGE_DIR [--salt TEXT]"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402

GAME_FILES = ["bottle-range.js", "bottle-range.wasm", "bottle-range.data"]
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
    args = parser.parse_args()
    source, out = args.source, args.out

    shutil.copyfile(os.path.join(source, "page.js"), os.path.join(out, "page.js"))
    linked = GAME_FILES + ["page.js"] + make_icons(source, out)
    versions = {name: digest(os.path.join(out, name)) for name in linked}
    write_text(os.path.join(out, "manifest.webmanifest"), json.dumps(manifest(versions), indent=1) + "\n")
    versions["manifest.webmanifest"] = digest(os.path.join(out, "manifest.webmanifest"))
    whole = hashlib.sha256((json.dumps(versions, sort_keys=True) + args.salt).encode()).hexdigest()[:16]

    build = {"version": whole,
             "files": {n: {"v": versions[n], "size": os.path.getsize(os.path.join(out, n))} for n in GAME_FILES}}
    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        page = fill(f.read(), {"BUILD_JSON": json.dumps(build, sort_keys=True), "PAGE_JS_VERSION": versions["page.js"]})
    write_text(os.path.join(out, "index.html"), page)

    offline = ["./", "manifest.webmanifest"] + [f"{n}?v={versions[n]}" for n in linked]
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = fill(f.read(), {"VERSION": whole, "FILES_JSON": json.dumps(offline)})
    write_text(os.path.join(out, "sw.js"), worker)

    download = 0
    for name in sorted(os.listdir(out)):
        if name.endswith(COMPRESSED_KINDS):
            size = compress(os.path.join(out, name))
            if name != "sw.js" and (name in GAME_FILES or name in ("index.html", "page.js")):
                download += size
    print(f"version {whole}; first download {download} bytes gzipped")


if __name__ == "__main__":
    main()
