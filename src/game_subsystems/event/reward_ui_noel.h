// One reward card of the Christmas event popup: the six items of one Christmas set, and
// the claim that unlocks the set for the levels to come.
#pragma once

#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "content/kind.h"
#include "platform/event/channel.h"
#include "platform/resources/sprite.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class Image;
class SceneObject;
class Text;
class TweenAnimation;
}  // namespace zv

namespace zevora {

class IEventScreens;

class RewardUINoel : public zv::Component {
  public:
    // The board a claimed reward's row takes (spriteBoardActive, as the scene wires it).
    static constexpr const char* kClaimedBoardSprite = "ui/loading_bar_frame";
    zv::Image* hair = nullptr;
    zv::Image* face = nullptr;
    zv::Image* skirt = nullptr;
    zv::Image* shirt = nullptr;
    zv::Image* shoe = nullptr;
    zv::Image* accessory = nullptr;
    zv::Image* boardImage = nullptr;  // may be missing
    std::shared_ptr<zv::Sprite> spriteBoardActive;
    zv::Text* textRewardIndex = nullptr;         // may be missing
    zv::Image* activeGift = nullptr;             // may be missing
    zv::Button* buttonClaim = nullptr;           // may be missing
    zv::SceneObject* buttonClaimGray = nullptr;  // may be missing
    zv::Image* tick = nullptr;
    std::shared_ptr<SO_Event_Int_Chanel> so_Unlock_NoelSkin;  // may be missing
    zv::TweenAnimation* shake = nullptr;                      // may be missing
    IEventScreens* screens = nullptr;                         // the screen flow (UIManager)
    std::vector<Kind> kindAll{Kind::face, Kind::hair, Kind::shirt, Kind::shoe, Kind::skirt, Kind::accessory};
    int id = 24;    // the card's set, one of 24 ... 28
    int index = 1;  // the number shown on the card

    // The card's number and the six icons of its set.
    void FillById();
    // Scales an icon to fit 70 units (small sprites are shrunk as the reward popup does).
    void SetSize(zv::Image* iconItem);
    // The reached look: claim button or tick, highlight, and a nudge when claimable.
    void SetActive(bool _active);
    void ClickClaim();

    // The claimed flag of a Christmas set (SET_24 ... SET_28); false for any other id.
    static bool Claimed(int id);

  protected:
    void Awake() override;

  private:
    zv::Routine Nudge();
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
