// The model on the play screen: records the level's picks, gestures toward the tapped
// card, and hands the finished look to the result when the end-of-level animation ends.
#pragma once

#include <memory>

#include "content/data_character.h"
#include "content/event_chanels.h"
#include "level/i_option.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class SkeletonGraphic;
}

namespace zevora {

class IScreenNavigator;

class Character : public zv::Component, public ICharacter {
  public:
    IScreenNavigator* screens = nullptr;  // the screen flow (UIManager)
    // The look of the current level; a fresh one each level (the result keeps its own copy).
    DataCharacter dataCharacter;
    std::shared_ptr<SO_Event_Int_Chanel> so_Pick_Option_Done;
    zv::Weak<zv::SkeletonGraphic> skeletonCharacter;

    void ChangeCharacter(Kind _kind, int _id) override;
    void ResetCharacter() override;
    // Bound to the completion of the end-of-level animation.
    void ShowResult();

  protected:
    void Awake() override;

  private:
    void OnPick(int side);
    void Redress();
    zv::Routine PlayPickSound();
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
