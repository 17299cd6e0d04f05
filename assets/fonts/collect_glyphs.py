#!/usr/bin/env python3
"""Collects every character the game can show, for subsetting the shipped fonts.

Usage: collect_glyphs.py OUT_FILE ROOT...
Reads the string values of the data files (*.json) and the quoted strings of the code
(*.cpp, *.h) under each ROOT, adds printable ASCII (numbers, names and counters are made
at run time from it), and writes the characters as UTF-8 text to OUT_FILE (only when they
changed, so the fonts are not subset again for nothing).
"""
import json
import pathlib
import re
import sys

# A C++ string literal (with an optional u8 prefix), escapes included; raw strings are rare
# in our UI code and their letters are ASCII.
LITERAL = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def main():
    out, roots = sys.argv[1], sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root in map(pathlib.Path, roots):
        for path in sorted(root.rglob("*.json")):
            try:
                data = json.loads(path.read_text(encoding="utf-8"))
            except ValueError as e:
                sys.exit(f"collect_glyphs: {path}: {e}")
            for s in json_strings(data):
                chars.update(s)
        for path in sorted([*root.rglob("*.cpp"), *root.rglob("*.h")]):
            for m in LITERAL.finditer(path.read_text(encoding="utf-8")):
                chars.update(m.group(1))
    text = "".join(sorted(c for c in chars if c.isprintable()))
    target = pathlib.Path(out)
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
