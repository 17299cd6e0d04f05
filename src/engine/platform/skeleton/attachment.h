// Attachments: what a slot shows. Only region attachments exist in our art: a sprite drawn
// as a width × height rectangle centred on (x, y) in the bone's space, rotated and scaled.
#pragma once

#include <memory>
#include <string>

#include "platform/resources/sprite.h"

namespace zv {

struct RegionAttachment {
    std::string name;
    std::string spriteName;
    // Null when the sprite is missing from the content: the attachment then draws nothing,
    // so a missing piece of a costume never stops the character from showing.
    std::shared_ptr<Sprite> sprite;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
};

using Attachment = RegionAttachment;

}  // namespace zv
