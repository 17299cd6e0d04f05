// The end-of-level animation: when the last kind of the order has landed, every tween
// animation in `listAnim` is rebuilt and played; the next level start puts every animated
// object back where it was when this component was created.
#pragma once

#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace zv {
class Image;
class TweenAnimation;
}  // namespace zv

namespace zevora {

// The saved layout of one animated object (added by AnimationTransition).
class ReverseAnimTransition : public zv::Component {
  public:
    zv::Vec3 pos{};  // anchored position, z = 0
    zv::Vec3 scale{1, 1, 1};

    void Save();
    void Reverse();
};

class AnimationTransition : public zv::Component {
  public:
    std::shared_ptr<SO_Event_Kind_Chanel> so_PickOptionDone;  // an option has landed
    std::shared_ptr<SO_EventChanel> so_chanel_startgame;      // level start
    std::shared_ptr<SO_EventChanel> so_chanel_leaveLevel;     // abandoned: the animation stops
    zv::Image* transitionBG = nullptr;
    // Wired by the builder before the object wakes; the reverse records are made on Awake.
    std::vector<zv::TweenAnimation*> listAnim;
    std::vector<ReverseAnimTransition*> reverseAnimTransitions;

    void ActiveTransition();
    void Reverse();

  protected:
    void Awake() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
