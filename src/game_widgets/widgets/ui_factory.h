// Small helpers the screen builders use to lay out objects the way an editor would:
// a named object under a parent, placed by anchor preset, with its graphic.
#pragma once

#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/resources/sprite.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zevora::ui {

// The sprite by resource name; a missing one logs one warning per name and gives nothing
// (the image then draws a visible magenta placeholder).
std::shared_ptr<zv::Sprite> SpriteNamed(const std::string& name);

// An empty object filling its parent.
zv::SceneObject* Panel(zv::SceneObject* parent, const std::string& name);
// An empty object at a preset anchor.
zv::SceneObject* Node(zv::SceneObject* parent, const std::string& name, zv::AnchorPreset anchor, zv::Vec2 pos,
                      zv::Vec2 size);
// An image of a sprite; `size` {0,0} takes the sprite's native size.
zv::Image* Img(zv::SceneObject* parent, const std::string& name, const std::string& sprite,
               zv::AnchorPreset anchor, zv::Vec2 pos, zv::Vec2 size = {0, 0});
// A solid colour rectangle filling its parent (backdrops, veils).
zv::Image* Fill(zv::SceneObject* parent, const std::string& name, zv::Color color);
zv::Text* Label(zv::SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
                zv::AnchorPreset anchor, zv::Vec2 pos, zv::Vec2 size,
                zv::Color color = zv::Color::rgb(0x5b3a6e));
// A button on an image of a sprite.
zv::Button* Btn(zv::SceneObject* parent, const std::string& name, const std::string& sprite,
                zv::AnchorPreset anchor, zv::Vec2 pos, zv::Vec2 size = {0, 0});

}  // namespace zevora::ui
