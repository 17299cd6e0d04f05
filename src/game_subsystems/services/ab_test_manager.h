// The remotely tuned settings. Every value lives in the preference store under its key,
// has a built-in default until the first successful fetch, and is read at the moment of
// use. Booleans are stored as the integers 1 and 0 and read true only for exactly 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "content/so_data_sound.h"

namespace zevora {

class SO_OrderItem;

// One tuned setting: its remote-config name, where it is stored, its type, its built-in
// default (booleans: 1 or 0) and whether a write saves the store at once.
struct TunedSetting {
    enum class Type { Integer, Boolean };
    const char* remoteKey;
    const char* storedKey;
    Type type;
    int32_t defaultValue;
    bool writeSaves;
};

// Indexes into kTunedSettings, in the table's order.
enum class Tuned : size_t {
    ORDER_ITEM,
    ADS_INTERVAL,
    RESUME_ADS,
    RATING_POPUP,
    SHOW_OPEN_ADS,
    PRICE_STAGE_1,
    PRICE_STAGE_2,
    LOCK_SHOW_INTER_BEFORE_LEVEL2,
    SHOW_OPEN_ADS_FIRST_OPEN,
    ACTIVE_EVENT_NOEL,
    REMOVE_REWARD_AD_FIRST_OPEN_LEVEL,
    TARGET_FRAME_RATE,
};

// Every tuned setting, in the order the remote fetch applies them. The accessors below,
// the fetch and the tests all read this one table.
inline constexpr std::array<TunedSetting, 12> kTunedSettings = {{
    {"ORDER_ITEM", "ABTEST_ORDER_ITEM", TunedSetting::Type::Integer, 0, false},
    {"ADS_INTERVAL", "ADS_INTERVAL", TunedSetting::Type::Integer, 20, true},
    {"RESUME_ADS", "RESUME_ADS", TunedSetting::Type::Boolean, 1, true},
    {"RATING_POPUP", "RATING_POPUP", TunedSetting::Type::Boolean, 1, true},
    {"SHOW_OPEN_ADS", "SHOW_OPEN_ADS", TunedSetting::Type::Boolean, 1, true},
    {"PRICE_STAGE_1", "PRICE_STAGE_1", TunedSetting::Type::Integer, 1000000, true},
    {"PRICE_STAGE_2", "PRICE_STAGE_2", TunedSetting::Type::Integer, 10000000, true},
    {"LOCK_SHOW_INTER_BEFORE_LEVEL2", "LOCK_SHOW_INTER_BEFORE_LEVEL2", TunedSetting::Type::Boolean, 0, true},
    {"SHOW_OPEN_ADS_FIRST_OPEN", "SHOW_OPEN_ADS_FIRST_OPEN", TunedSetting::Type::Boolean, 0, true},
    {"ACTIVE_EVENT_NOEL", "ACTIVE_EVENT_NOEL", TunedSetting::Type::Boolean, 1, true},
    {"REMOVE_REWARD_AD_FIRST_OPEN_LEVEL", "REMOVE_REWARD_AD_FIRST_OPEN_LEVEL", TunedSetting::Type::Boolean, 0,
     true},
    {"TARGET_FRAME_RATE", "TARGET_FRAME_RATE", TunedSetting::Type::Integer, 30, true},
}};

constexpr const TunedSetting& TunedEntry(Tuned t) {
    return kTunedSettings[static_cast<size_t>(t)];
}

class ABTestManager {
  public:
    // ---- the table's reads and writes (booleans read true only for exactly 1)
    static int32_t ReadInt(const TunedSetting& s);
    static bool ReadBool(const TunedSetting& s);
    static void Write(const TunedSetting& s, int32_t value);
    static void Write(const TunedSetting& s, bool value) { Write(s, int32_t{value ? 1 : 0}); }

    // ---- the accessors by name, each a thin call over its table entry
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
    // The order of the level being played: taken once when the level starts and kept to its
    // end, so a fetch that lands mid-level changes the order from the next level on.
    static std::shared_ptr<SO_OrderItem> so_OrderItemLevel();
    static void TakeLevelOrder();
    // The level music: the sound table's `soundGameplayA`.
    static ClipRef audioGameplay();
};

}  // namespace zevora
