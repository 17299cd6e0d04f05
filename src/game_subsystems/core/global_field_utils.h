// Counters and flags shared by many screens, kept in the preference store (each write is
// saved at once), plus lookups of two shared services.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/time/clock.h"

namespace zevora {

// The app-open advertisement controller, as the loading screen sees it.
class IOpenAdsHandle {
  public:
    virtual ~IOpenAdsHandle() = default;
    virtual void LoadAppOpenAd() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual void DestroyOpenAds() = 0;
    virtual void OnCloseOrLoadFalseOpenAds(std::function<void()> callback) = 0;
};

// The wait veil shown while a rewarded advertisement is fetched.
class IPlsWaitPanel {
  public:
    virtual ~IPlsWaitPanel() = default;
    virtual void ActiveWaitPanel(bool _active) = 0;
};

class GlobalFieldUtils {
  public:
    // Levels finished (raised when a result is shown).
    static int32_t TIME_MAKE_UP_DONE();
    static void SetTIME_MAKE_UP_DONE(int32_t value);
    // Levels started (raised in each level start, after the level-start channel fired).
    static int32_t TIME_START_GAME_LEVEL();
    static void SetTIME_START_GAME_LEVEL(int32_t value);

    // True until the first-level tutorial was shown. The writer always stores 1, so the
    // flag only ever goes from true to false.
    static bool FIRST_USER();
    static void SetFIRST_USER(bool ignored);

    // Christmas reward sets claimed (presence flags; the writers always store 1).
    static bool SET_24();
    static bool SET_25();
    static bool SET_26();
    static bool SET_27();
    static bool SET_28();
    static void SetSET_24(bool ignored);
    static void SetSET_25(bool ignored);
    static void SetSET_26(bool ignored);
    static void SetSET_27(bool ignored);
    static void SetSET_28(bool ignored);
    // The flag of set 24..28 by id; false for other ids.
    static bool ChristmasSetClaimed(int32_t setId);
    static void SetChristmasSetClaimed(int32_t setId);

    // Both ends inclusive.
    static bool IsBetween(zv::Ticks now, zv::Ticks startTime, zv::Ticks endTime);

    // The app-open ad controller through its interface (defined with the controller).
    static IOpenAdsHandle* OpenAdsHandle();
    // The wait veil: looked up once among the screen manager's children and cached
    // (defined with the screen manager).
    static IPlsWaitPanel* plsWaitPanel();
};

}  // namespace zevora
