// Pieces several screen builders share.
#pragma once

#include <functional>
#include <string>

#include "scene/build_context.h"
#include "widgets/ui_factory.h"

namespace zevora {

class Popup;

namespace ui {

// A backdrop sprite covering the whole parent.
zv::Image* CoverBackdrop(zv::SceneObject* parent, const std::string& name, const std::string& sprite);
// A text label on a button (the caption of a sprite button).
zv::Text* Caption(zv::Button* button, const std::string& text, float fontSize,
                  zv::Color color = zv::Color::white());

}  // namespace ui

// Runs `rule` for the build's shape now, and again whenever the window changes shape.
void FollowShape(BuildContext& ctx, std::function<void(bool tablet)> rule);
// Places an object at its phone or its tablet anchored position, now and after every
// change of shape; the position the end-of-level animation puts back follows.
void PlaceByShape(BuildContext& ctx, zv::SceneObject* o, zv::Vec2 phone, zv::Vec2 tablet);

// The shared frame of a popup: an inactive full-screen object with the dimmed backdrop
// and a board (scale 0 at rest, so the first opening grows it) of the given sprite.
struct PopupFrame {
    zv::SceneObject* root = nullptr;
    zv::Image* blackBG = nullptr;
    zv::SceneObject* board = nullptr;
};
PopupFrame BuildPopupFrame(zv::SceneObject* parent, const std::string& name, const std::string& boardSprite,
                           zv::Vec2 boardPos = {0, 0});
// Wires the frame into the popup component and its timing from the tuning.
void WirePopup(Popup* popup, const PopupFrame& frame, const BuildContext& ctx);

}  // namespace zevora
