// The result screen: the finished look on a random backdrop, a tapping phase while the
// views count up, then the photo, the view milestones and the two leave buttons.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/data_character.h"
#include "core/spring_feel.h"
#include "platform/event/channel.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class SkeletonGraphic;
struct Sprite;
}  // namespace zv

namespace zevora {

class IScreenNavigator;

class ICharacterResult;
class IViewFeature;
class IViewReward;
class IPhoto;
class INoelProgress;
class TextNumberIdleUnActive;

class ResultPanel : public zv::Component {
  public:
    IScreenNavigator* screens = nullptr;  // the screen flow (UIManager)
    zv::Button* buttonNext = nullptr;
    zv::Button* buttonIdle = nullptr;
    // Sparkle templates (scene template names); one is picked at random per burst.
    std::vector<std::string> effects;
    // Where the sparkles fly (under the photo and the buttons); the pool's own container
    // when missing.
    zv::SceneObject* effectLayer = nullptr;
    float offsetTimeShowEffect = 0.35f;
    zv::SceneObject* textTaptap = nullptr;
    float timeProgess = 6;
    bool canTap = false;
    zv::Image* bgBack = nullptr;
    zv::Image* bgFront = nullptr;
    std::vector<std::shared_ptr<zv::Sprite>> backs;
    zv::CanvasGroup* lastArea = nullptr;
    TextNumberIdleUnActive* text = nullptr;
    zv::SkeletonGraphic* skeletonNew = nullptr;
    SpringFeel::tDampedSpringMotionParams param;
    float frequency = 15;
    float dampingRatio = 0.5f;
    float currentScale = 0;
    float velScale = 0;
    float strenghScale = 0.25f;

    // Asks for the screen's pages ahead of its opening: its group but the backgrounds it will
    // not draw. The front one is drawn at random here rather than as the screen opens (the
    // same draw: nothing draws from the game's random numbers in between); the one behind
    // the photo is always drawn.
    void LoadPages();
    // Starts the whole sequence for the level's look.
    void ShowResult(const DataCharacter& _data, int _adsCount);
    // One sparkle from the pool near the next button, rising for 3 s.
    void ShowEffect();

  protected:
    void Awake() override;
    void Update() override;

  private:
    zv::Routine WaitAndEnd();
    zv::Routine ShowEffects();
    void ShowLastArea();
    ICharacterResult* characterResult();
    // Which of `backs` the front shows: the one LoadPages drew, or a new draw without it.
    size_t TakeFrontPick();
    size_t DrawFront() const;

    ICharacterResult* _characterResult = nullptr;
    std::optional<size_t> _frontPick;
    IViewFeature* viewFeature = nullptr;
    IViewReward* viewReward = nullptr;
    IPhoto* photo = nullptr;
    INoelProgress* noelProgress = nullptr;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
