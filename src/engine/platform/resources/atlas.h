// Sprite atlases built from the art sources: <name>.png (or .jpg) with <name>.json beside it:
//   {"texture": "<name>.png", "width": W, "height": H, "group": "play", "opaque": false,
//    "sprites": {"itemicon/hair_12": {"x":0,"y":0,"w":200,"h":180,"px":0.5,"py":0.5}, ...}}
// x, y: top-left corner in pixels (y down); px, py: pivot (optional, default centre).
// group: the use group the page is loaded with (optional); opaque: no pixel has alpha
// (optional, default false).
#pragma once

#include <string>

#include "platform/resources/resources.h"

namespace zv {

// Registers every sprite of the atlas in `resources` under its name; returns the number
// of sprites, or -1 (with an error logged naming the file) when the index cannot be read.
int LoadAtlas(Resources& resources, const std::string& jsonPath);
// Loads every *.json atlas index in a folder; returns the sprite count.
int LoadAtlasFolder(Resources& resources, const std::string& folder);

}  // namespace zv
