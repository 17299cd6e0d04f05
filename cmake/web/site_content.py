#!/usr/bin/python3
"""The content as the browser build ships it, in two parts.

The first part is packed into zevora.data and downloaded before the game starts: everything
but the atlas pages of the idle stage and of the outfit sets the first level does not show.
That is the loading screen, the play screen, the character base, the first level's sets,
the result with its first view reward's set, the popups, and all the sound and data.

The rest is the other pages, as plain files under LATER. The page fetches them one by one
once the game runs (web/zevora_pre.js), in the order of later.json: the stage first, the
Christmas rewards' icons, then the sets in the order levels deal them. later.json is part of
the first package, so the game knows a page on that list that has not arrived yet is coming,
not missing.

The pages ship as the desktop's (WebP, lossy or lossless, and JPEG); the browser decodes
them (src/engine_web/platform/web/web_image.h).

  site_content.py SOURCE DEST LATER
"""
import json
import os
import re
import shutil
import sys

# Groups fetched after the start besides the sets the first level does not deal: the stage,
# then the Christmas rewards' icons, which only the stage's event button and the result's
# Christmas strip (after the first level) ask for.
LATER_GROUPS = ("idle", "noel_icons")


def read_data(src, name):
    with open(os.path.join(src, "data", name), encoding="utf-8") as f:
        return json.load(f)


def first_level_sets(src):
    """The set numbers the first level shows: the two it deals (data/first_play.json) and the
    first view reward its result gives (data/reward_view.json); None when unreadable."""
    try:
        sets = {int(v) for v in read_data(src, "first_play.json").values()}
        sets.add(int(read_data(src, "reward_view.json")["idSet"][0]))
        return sets
    except (OSError, ValueError, TypeError, AttributeError, KeyError, IndexError) as e:
        print("site_content: cannot read which sets the first level shows (%s): every page goes first" % e)
        return None


def later_rank(group, first_sets):
    """Where a group's pages go on the later list, or None for the first package."""
    if group in LATER_GROUPS:
        return (0, LATER_GROUPS.index(group))
    m = re.fullmatch(r"set_([0-9]+)", group or "")
    if m and first_sets is not None and int(m.group(1)) not in first_sets:
        return (1, int(m.group(1)))
    return None


def split(src, first_sets):
    """[(rank, page file name)] of the art pages that go later, in fetching order."""
    art = os.path.join(src, "art")
    later = []
    for name in sorted(os.listdir(art)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(art, name), encoding="utf-8") as f:
            atlas = json.load(f)
        if not isinstance(atlas, dict) or not isinstance(atlas.get("texture"), str):
            continue
        rank = later_rank(atlas.get("group"), first_sets)
        texture = atlas["texture"]
        if rank is not None and os.path.isfile(os.path.join(art, texture)):
            later.append((rank, texture))
    return sorted(later)


def main(src, dest, later_dir):
    later = split(src, first_level_sets(src))
    tmp, later_tmp = dest + ".tmp", later_dir + ".tmp"
    for d in (tmp, later_tmp):
        shutil.rmtree(d, ignore_errors=True)
    moved = {os.path.join("art", name) for _, name in later}
    shutil.copytree(src, tmp, ignore=lambda d, names: [
        n for n in names if os.path.relpath(os.path.join(d, n), src) in moved])
    files = []
    for _, name in later:
        rel = os.path.join("art", name)
        os.makedirs(os.path.join(later_tmp, "art"), exist_ok=True)
        shutil.copy2(os.path.join(src, rel), os.path.join(later_tmp, rel))
        files.append({"path": rel, "size": os.path.getsize(os.path.join(src, rel))})
    with open(os.path.join(tmp, "later.json"), "w", encoding="utf-8") as f:
        json.dump({"files": files}, f, indent=1)
    first = sum(os.path.getsize(os.path.join(r, n)) for r, _, ns in os.walk(tmp) for n in ns)
    print("site_content: first package %.2f MB, %d pages (%.2f MB) fetched after the start" %
          (first / 1e6, len(files), sum(f["size"] for f in files) / 1e6))
    for d, t in ((dest, tmp), (later_dir, later_tmp)):
        shutil.rmtree(d, ignore_errors=True)
        if os.path.isdir(t):
            os.rename(t, d)
        else:
            os.makedirs(d)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
