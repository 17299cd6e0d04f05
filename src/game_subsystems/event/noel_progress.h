// The event strip on the result screen: adds the level's Christmas point and fills towards
// the next reward; a completed reward opens the event popup.
#pragma once

#include "event/event_popup_pages.h"
#include "event/i_noel_progress.h"
#include "platform/event/channel.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class CanvasGroup;
class Image;
class Text;
class TweenAnimation;
}  // namespace zv

namespace zevora {

class IEventScreens;

class NoelProgress : public zv::Component, public INoelProgress {
  public:
    zv::Image* imageBar = nullptr;  // filled: progress within the current segment
    zv::Text* textIndexReward = nullptr;
    zv::Text* textProgress = nullptr;              // x "/" y
    zv::Image* iconActive = nullptr;               // lit when the segment is complete
    zv::Button* gift = nullptr;                    // opens the event popup
    zv::CanvasGroup* canvas = nullptr;             // the strip itself (taken from its own object)
    zv::TweenAnimation* stripAnimation = nullptr;  // may be missing
    IEventScreens* screens = nullptr;              // the screen flow (UIManager)
    int indexReward = 0, y = 0, x = 0;

    void ActiveProgress() override;
    void ActiveBtn(bool _active);

  protected:
    void Awake() override;
    // While the strip shows, the popup it opens has its pages asked for.
    void Update() override;
    // The strip leaves with the result screen: the next result shows it only once its own
    // point is added, not over that result's tapping.
    void OnDisable() override;

  private:
    zv::Routine OpenPopupSoon();
    bool shown_ = false;
    EventPopupPages popupPages_;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
