// The remotely tuned settings. Every value lives in the preference store under its key,
// has a built-in default until the first successful fetch, and is read at the moment of
// use. Booleans are stored as the integers 1 and 0 and read true only for exactly 1.
#pragma once

#include <cstdint>
#include <memory>

#include "content/so_data_sound.h"

namespace zevora {

class SO_OrderItem;

class ABTestManager {
public:
    // Kind order: 0 picks "OrderItem A", anything else "OrderItem B". Stored under
    // "ABTEST_ORDER_ITEM"; its setter does not save (the next setter's save writes it).
    static int32_t ORDER_ITEM();
    static void SetORDER_ITEM(int32_t value);

    static int32_t ADS_INTERVAL();
    static void SetADS_INTERVAL(int32_t value);
    static bool RESUME_ADS();
    static void SetRESUME_ADS(bool value);
    static bool RATING_POPUP();
    static void SetRATING_POPUP(bool value);
    static bool SHOW_OPEN_ADS();
    static void SetSHOW_OPEN_ADS(bool value);
    static int32_t PRICE_STAGE_1();
    static void SetPRICE_STAGE_1(int32_t value);
    static int32_t PRICE_STAGE_2();
    static void SetPRICE_STAGE_2(int32_t value);
    static bool LOCK_SHOW_INTER_BEFORE_LEVEL2();
    static void SetLOCK_SHOW_INTER_BEFORE_LEVEL2(bool value);
    static bool SHOW_OPEN_ADS_FIRST_OPEN();
    static void SetSHOW_OPEN_ADS_FIRST_OPEN(bool value);
    // The stored switch, and only when it is on, whether today lies in the event window.
    static bool ACTIVE_EVENT_NOEL();
    static void SetACTIVE_EVENT_NOEL(bool value);
    static bool REMOVE_REWARD_AD_FIRST_OPEN_LEVEL();
    static void SetREMOVE_REWARD_AD_FIRST_OPEN_LEVEL(bool value);
    static int32_t TARGET_FRAME_RATE();
    static void SetTARGET_FRAME_RATE(int32_t value);

    static std::shared_ptr<SO_OrderItem> so_OrderItemA();
    static std::shared_ptr<SO_OrderItem> so_OrderItemB();
    // Asked afresh at each use.
    static std::shared_ptr<SO_OrderItem> so_OrderItem();
    // The level music: the sound table's `soundGameplayA`.
    static ClipRef audioGameplay();
};

}  // namespace zevora
