// The stage screen's pooled templates and shared assets (src/scene/idle_templates.cpp).
#pragma once

#include <memory>

#include "scene/build_context.h"

namespace zevora {

class SO_ActionIdleCharacter;
class SO_RecycleBinLogic;

struct IdleAssets {
    std::shared_ptr<SO_ActionIdleCharacter> action;
    std::shared_ptr<SO_RecycleBinLogic> bin;
};

// Registers the dancer and coin-text templates and the idle-character asset.
IdleAssets RegisterIdleTemplates(BuildContext& ctx);

}  // namespace zevora
