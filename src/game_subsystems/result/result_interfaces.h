// The result screen's collaborators, found among its children through these roles; a
// missing one is skipped.
#pragma once

#include <functional>

#include "event/i_noel_progress.h"  // INoelProgress, the event strip

namespace zevora {

// The view counter of the tapping phase.
class IViewFeature {
  public:
    virtual ~IViewFeature() = default;
    virtual void StartFeature(int _adsCount) = 0;
    virtual void EndFeature() = 0;
};

// The view bar, its milestones and the reward bookkeeping.
class IViewReward {
  public:
    virtual ~IViewReward() = default;
    virtual void SetTopViewCurrent(int _topViewNew) = 0;
    virtual void UpdateViewBar(int _view) = 0;
    virtual void StartData() = 0;
    virtual void ShowRewardClaim(std::function<void()> _callback) = 0;
};

// The marker of the tier's best count on the view bar.
class ITextTopView {
  public:
    virtual ~ITextTopView() = default;
    virtual void SetTopViewCurrent(int _topView, float _ratio) = 0;
    virtual void ResetData() = 0;
};

// One milestone icon on the view bar.
class IMileStoneReward {
  public:
    virtual ~IMileStoneReward() = default;
    virtual void SetActive(bool _active) = 0;
    virtual void SetOnGift(bool _onGift) = 0;
    virtual void ResetData() = 0;
};

// The photo of the finished look.
class IPhoto {
  public:
    virtual ~IPhoto() = default;
    virtual void TakeScreenShotNow(std::function<void()> onPhoto, std::function<void()> onPhotoDelay) = 0;
    virtual void CleanPhoto() = 0;
};

// The Christmas event's progress strip.
}  // namespace zevora
