// The result screen's optional collaborators, found among its children; a missing one is
// skipped.
#pragma once

#include <functional>

#include "event/i_noel_progress.h"  // INoelProgress, the event strip

namespace zevora {

class IViewFeature {
public:
    virtual ~IViewFeature() = default;
    virtual void StartFeature(int _adsCount) = 0;
    virtual void EndFeature() = 0;
};

class IViewReward {
public:
    virtual ~IViewReward() = default;
    virtual void ShowRewardClaim(std::function<void()> callback) = 0;
};

class IPhoto {
public:
    virtual ~IPhoto() = default;
    virtual void TakeScreenShotNow(std::function<void()> onPhoto, std::function<void()> onPhotoDelay) = 0;
};

}  // namespace zevora
