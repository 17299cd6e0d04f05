#!/usr/bin/python3
"""The content as the browser build ships it: the desktop build's content folder, with its
WebP atlas pages (lossless or lossy) turned into PNG. The pixels are those libwebp decodes,
as on the desktop; a lossy page grows several times as a PNG, so the download does too.

The page decodes images synchronously with stb_image (PNG and JPEG); the browser's own WebP
decoder only answers asynchronously, and a script run draws its frames without giving the
page back, so the pages are converted here once instead.

  site_content.py SOURCE DEST
"""
import json
import os
import shutil
import sys

from PIL import Image


def main(src, dest):
    tmp = dest + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    shutil.copytree(src, tmp, ignore=shutil.ignore_patterns("*.webp"))
    art = os.path.join(src, "art")
    for name in sorted(os.listdir(art)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(art, name), encoding="utf-8") as f:
            atlas = json.load(f)
        texture = atlas.get("texture") if isinstance(atlas, dict) else None
        if not isinstance(texture, str) or not texture.endswith(".webp"):
            continue
        png = texture[: -len(".webp")] + ".png"
        with Image.open(os.path.join(art, texture)) as page:
            page.save(os.path.join(tmp, "art", png), "PNG", compress_level=9)
        atlas["texture"] = png
        with open(os.path.join(tmp, "art", name), "w", encoding="utf-8") as f:
            json.dump(atlas, f, indent=1)
    leftover = [n for n in os.listdir(art) if n.endswith(".webp") and not os.path.exists(
        os.path.join(tmp, "art", n[: -len(".webp")] + ".png"))]
    if leftover:
        sys.exit("site_content: WebP files no atlas names: " + ", ".join(leftover))
    shutil.rmtree(dest, ignore_errors=True)
    os.rename(tmp, dest)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
