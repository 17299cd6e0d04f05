#!/usr/bin/env python3
"""Marks a font we ship as installable (OS/2 fsType 0), in place.

Usage: allow_embedding.py FONT
WenQuanYi Micro Hei comes with fsType 8 ("editable embedding only"), a flag its licences
(Apache 2.0, or GPL 3+ with the font exception) do not impose: they allow modified copies
to be installed and embedded freely, and our copies are modified anyway (cut down to the
game's characters). The flag would only tell font tools to refuse what the licence allows.
Fonts already installable are left untouched.
"""
import sys

from fontTools.ttLib import TTFont


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: allow_embedding.py FONT")
    path = sys.argv[1]
    font = TTFont(path)
    if "OS/2" not in font:
        sys.exit(f"allow_embedding: {path} has no OS/2 table")
    if font["OS/2"].fsType != 0:
        font["OS/2"].fsType = 0
        font.save(path)


if __name__ == "__main__":
    main()
