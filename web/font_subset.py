#!/usr/bin/env python3
"""The phone page's UI font cut down to the characters the game can show: printable ASCII (numbers,
names, anything typed) and every other character written in the game's sources or content, literally
or as a \\u escape. Uses pyftsubset from Debian's fonttools package.

usage: font_subset.py FONT OUT SOURCE_OR_CONTENT_DIR..."""
import os
import re
import shutil
import subprocess
import sys

ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
TEXT_KINDS = (".cpp", ".hpp", ".h", ".json", ".txt", ".brs", ".csv")


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(TEXT_KINDS):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    text = f.read()
                found.update(c for c in text if ord(c) > 0x7E and c.isprintable())
                for short, long in ESCAPE.findall(text):
                    found.add(chr(int(short or long, 16)))
    return "".join(sorted(found))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    tool = shutil.which("pyftsubset")
    if not tool:
        sys.exit("font_subset.py: pyftsubset not found (Debian package fonttools; scripts/web installs it)")
    chars = characters(folders)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    text_file = out + ".chars"
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(chars)
    # The game's rasteriser reads outlines and kerning only: hinting and other layout tables go.
    subprocess.run([tool, font, f"--text-file={text_file}", f"--output-file={out}", "--no-hinting",
                    "--layout-features=kern", "--name-IDs=1,2", "--notdef-outline"], check=True)
    print(f"font: {len(chars)} characters, {os.path.getsize(font)} -> {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
