// The view counter of the result screen: counts from 0 towards a target that grows level by
// level, while each tap of the tapping phase (up to 20) pushes the target further; the tier
// of views grows tenfold once a count reaches its top.
#pragma once

#include <cstdint>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "result/result_interfaces.h"

namespace zv {
class CanvasGroup;
class Text;
}  // namespace zv

namespace zevora {

class ViewResult : public zv::Component, public IViewFeature {
  public:
    // Top of the current tier ("MAX_VIEW_COUNT": 100000, then ×10 up to 100000000).
    static int32_t MAX_VIEW_COUNT();
    static void SetMAX_VIEW_COUNT(int32_t v);
    // Step index of the view target within the tier ("TOP_VIEW_INDEX").
    static int32_t TOP_VIEW_INDEX();
    static void SetTOP_VIEW_INDEX(int32_t v);
    // One step of the view target.
    static int32_t VIEW_COUNT_STEP() { return MAX_VIEW_COUNT() / 10; }

    zv::Text* textView = nullptr;
    zv::Text* textHeart = nullptr;
    zv::CanvasGroup* canvasGroup = nullptr;
    zv::Text* textNewRecord = nullptr;
    bool stopSound = false;
    float tapOffset = 0;
    float targetReal = 0;
    float targetCurrent = 0;
    float currentVeloView = 0;
    float valueOut = 0;
    int32_t countTap = 0;
    bool canViewUp = false;
    IViewReward* viewReward = nullptr;

    void StartFeature(int _adsCount) override;
    void EndFeature() override;
    void SetView(int32_t _viewTarget);
    void StartCaculateView(int32_t _viewTarget);

  protected:
    void Awake() override;
    void Update() override;

  private:
    zv::Routine PlaySoundViewUp();
};

}  // namespace zevora
