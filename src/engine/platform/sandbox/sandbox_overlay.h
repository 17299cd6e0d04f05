// What the desktop sandboxes draw over the game: full-screen test advertisements, the
// consent form, the store dialog and the banner strip. Built from the UI toolkit as root
// objects of the running scene, so they draw over every screen and take the pointer
// first. They count real time, so a popup that freezes the game does not stop them.
#pragma once

#include <functional>
#include <string>

#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/rect_transform.h"

namespace zv {

class Button;
class Image;
class SceneObject;
class Text;

namespace overlay {

// A root object over everything, filled with `backdrop`, that blocks the pointer when
// `blocksInput`. Null when no engine is running.
SceneObject* Create(const std::string& name, Color backdrop, bool blocksInput = true);
// A plain rectangle at an anchor.
Image* Box(SceneObject* parent, const std::string& name, AnchorPreset anchor, Vec2 pos, Vec2 size,
           Color color);
Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
            AnchorPreset anchor, Vec2 pos, Vec2 size, Color color = Color::white());
// A coloured button with a caption; `onClick` runs on a tap.
Button* Btn(SceneObject* parent, const std::string& name, const std::string& caption, AnchorPreset anchor,
            Vec2 pos, Vec2 size, Color color, std::function<void()> onClick);
// Destroys an overlay made by Create (and whatever hangs below it).
void Destroy(SceneObject* root);

}  // namespace overlay

// Keeps the listeners of an overlay's buttons for as long as the overlay lives.
class OverlayListeners : public Component {
  public:
    Connections connections;
};

// Calls `tick` every frame with the real seconds since the overlay appeared.
class OverlayClock : public Component {
  public:
    std::function<void(double elapsed)> tick;
    double elapsed = 0;

  protected:
    void Update() override;
};

}  // namespace zv
