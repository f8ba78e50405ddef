#!/usr/bin/env python3
"""Writes the browser build's fonts: each face the game asks for, cut down
with fontTools to the characters its texts can show (every character of the
sources and content under the given folders, plus printable ASCII).

    make-fonts.py OUT_DIR SOURCE_DIR...

The face files are the ones fontconfig picks on this machine, as the desktop
build does at run time; the names are the family without spaces, then
-Regular or -Bold (engine/platform/web/ looks them up the same way)."""
import pathlib
import subprocess
import sys

FAMILIES = ["Noto Sans", "Noto Sans Thai", "Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans Symbols"]
SUFFIXES = {".cpp", ".h", ".json"}


def characters(roots):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                found.update(ch for ch in path.read_text(encoding="utf-8", errors="ignore") if ord(ch) >= 0x80)
    return "".join(sorted(found))


def match(family, bold):
    pattern = f"{family}:weight={'bold' if bold else 'regular'}:slant=roman"
    out = subprocess.run(["fc-match", "--format=%{family}\t%{file}\t%{index}", pattern],
                         check=True, capture_output=True, text=True).stdout
    families, file, index = out.split("\t")
    if family.lower() not in (f.lower() for f in families.split(",")):
        return None
    return file, int(index or 0)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text = out / "characters.txt"
    text.write_text(characters(sys.argv[2:]), encoding="utf-8")
    for family in FAMILIES:
        for bold in (False, True):
            found = match(family, bold)
            name = f"{family.replace(' ', '')}-{'Bold' if bold else 'Regular'}.ttf"
            if not found:
                print(f"make-fonts: no font for {family}{' bold' if bold else ''}; left out", file=sys.stderr)
                continue
            file, index = found
            subprocess.run(["pyftsubset", file, f"--font-number={index}", f"--text-file={text}",
                            "--layout-features=*", "--no-hinting", "--desubroutinize",
                            f"--output-file={out / name}"], check=True)
    text.unlink()


if __name__ == "__main__":
    main()
