// The Christmas event's pieces on the screens: its popup, the result strip, the event
// button and the backdrops that turn Christmassy while it runs.
#pragma once

#include <string>

#include "scene/build_context.h"
#include "widgets/ui_factory.h"

namespace zevora {

void BuildNoelEventPopup(zv::SceneObject* parent, BuildContext& ctx);
void BuildNoelProgress(zv::SceneObject* resultScreen, BuildContext& ctx);
void BuildNoelEventButton(zv::SceneObject* parent, BuildContext& ctx, zv::AnchorPreset anchor, zv::Vec2 pos);
// The image shows `noelSprite` instead of its own while the event runs.
void AddChangeBGNoel(zv::Image* image, const std::string& noelSprite);

}  // namespace zevora
