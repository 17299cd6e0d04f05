// Lookups of the assets that are loaded by path instead of being wired to a component.
// Each read returns the cached instance, loading it first when the cache is empty; a
// missing resource yields nothing, and the next read tries again.
#pragma once

#include <memory>
#include <string>

namespace zevora {

class So_DataSound;
class SO_RewardView;
class SO_ActionIdleCharacter;

// The template of an idle dancer, named as the scene registers it.
struct TemplateRef {
    std::string name;
};

class AssetsUtils {
  public:
    static constexpr const char* kIdleCharacterPath = "Dont Rename/Idle_Character";
    static constexpr const char* kActionIdleCharacterPath = "ActionIdleCharacter";
    static constexpr const char* kDataSoundPath = "DataSound";
    static constexpr const char* kRewardViewPath = "RewardViewCount";

    static std::shared_ptr<TemplateRef> idleCharacterTemplate();
    static std::shared_ptr<So_DataSound> so_DataSound();
    static std::shared_ptr<SO_RewardView> so_RewardView();
    // Defined with the idle dancers (idle/so_action_idle_character.cpp).
    static std::shared_ptr<SO_ActionIdleCharacter> so_actionIdleCharacter();
};

}  // namespace zevora
