/*
 * Reads and writes the tuned settings in the preference store and turns the stored kind order into
 * the order asset the game plays with. Each named accessor looks up its row through TunedEntry and
 * passes it to ReadInt, ReadBool or Write, so a new value counts from the next read. The order
 * assets are kept in one shared cache, which also holds the order of the running level.
 * TakeLevelOrder has to run at each level start, because so_OrderItemLevel answers from what it
 * stored.
 */
#include "services/ab_test_manager.h"

#include "content/assets_utils.h"
#include "content/event_calendar.h"
#include "content/run_statics.h"
#include "content/so_order_item.h"
#include "platform/engine.h"

namespace zevora {

namespace {

// The a and b slots fill on first request, while level changes only in TakeLevelOrder.
struct OrderCache {
    std::shared_ptr<SO_OrderItem> a, b;
    std::shared_ptr<SO_OrderItem> level;
};
OrderCache& orders() {
    static RunStatic<OrderCache> cache;
    return cache.value;
}

}  // namespace

// A key that was never written yields the row's default, so ADS_INTERVAL reads 20 until something
// is stored.
int32_t ABTestManager::ReadInt(const TunedSetting& s) {
    return zv::prefs().GetInt(s.storedKey, s.defaultValue);
}
// A stored 2 reads false, while an unset RESUME_ADS reads true because its default is 1.
bool ABTestManager::ReadBool(const TunedSetting& s) {
    return ReadInt(s) == 1;
}
void ABTestManager::Write(const TunedSetting& s, int32_t value) {
    zv::prefs().SetInt(s.storedKey, value);
    // Rows without writeSaves stay unsaved here, which spares a store save but leaves the value
    // waiting for a later one.
    if (s.writeSaves) zv::prefs().Save();
}

int32_t ABTestManager::ORDER_ITEM() {
    return ReadInt(TunedEntry(Tuned::ORDER_ITEM));
}
void ABTestManager::SetORDER_ITEM(int32_t value) {
    Write(TunedEntry(Tuned::ORDER_ITEM), value);
}
int32_t ABTestManager::ADS_INTERVAL() {
    return ReadInt(TunedEntry(Tuned::ADS_INTERVAL));
}
void ABTestManager::SetADS_INTERVAL(int32_t value) {
    Write(TunedEntry(Tuned::ADS_INTERVAL), value);
}
bool ABTestManager::RESUME_ADS() {
    return ReadBool(TunedEntry(Tuned::RESUME_ADS));
}
// The bool argument selects the Write overload that stores 1 or 0, the two values ReadBool
// expects.
void ABTestManager::SetRESUME_ADS(bool value) {
    Write(TunedEntry(Tuned::RESUME_ADS), value);
}
bool ABTestManager::RATING_POPUP() {
    return ReadBool(TunedEntry(Tuned::RATING_POPUP));
}
void ABTestManager::SetRATING_POPUP(bool value) {
    Write(TunedEntry(Tuned::RATING_POPUP), value);
}
bool ABTestManager::SHOW_OPEN_ADS() {
    return ReadBool(TunedEntry(Tuned::SHOW_OPEN_ADS));
}
void ABTestManager::SetSHOW_OPEN_ADS(bool value) {
    Write(TunedEntry(Tuned::SHOW_OPEN_ADS), value);
}
int32_t ABTestManager::PRICE_STAGE_1() {
    return ReadInt(TunedEntry(Tuned::PRICE_STAGE_1));
}
void ABTestManager::SetPRICE_STAGE_1(int32_t value) {
    Write(TunedEntry(Tuned::PRICE_STAGE_1), value);
}
int32_t ABTestManager::PRICE_STAGE_2() {
    return ReadInt(TunedEntry(Tuned::PRICE_STAGE_2));
}
void ABTestManager::SetPRICE_STAGE_2(int32_t value) {
    Write(TunedEntry(Tuned::PRICE_STAGE_2), value);
}
bool ABTestManager::LOCK_SHOW_INTER_BEFORE_LEVEL2() {
    return ReadBool(TunedEntry(Tuned::LOCK_SHOW_INTER_BEFORE_LEVEL2));
}
void ABTestManager::SetLOCK_SHOW_INTER_BEFORE_LEVEL2(bool value) {
    Write(TunedEntry(Tuned::LOCK_SHOW_INTER_BEFORE_LEVEL2), value);
}
bool ABTestManager::SHOW_OPEN_ADS_FIRST_OPEN() {
    return ReadBool(TunedEntry(Tuned::SHOW_OPEN_ADS_FIRST_OPEN));
}
void ABTestManager::SetSHOW_OPEN_ADS_FIRST_OPEN(bool value) {
    Write(TunedEntry(Tuned::SHOW_OPEN_ADS_FIRST_OPEN), value);
}
bool ABTestManager::ACTIVE_EVENT_NOEL() {
    if (!ReadBool(TunedEntry(Tuned::ACTIVE_EVENT_NOEL))) return false;
    return InEventWindow(zv::time().localNow());
}
// Stores the switch alone, so the getter can still return false after true was set, whenever the
// date is outside the window.
void ABTestManager::SetACTIVE_EVENT_NOEL(bool value) {
    Write(TunedEntry(Tuned::ACTIVE_EVENT_NOEL), value);
}
bool ABTestManager::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL() {
    return ReadBool(TunedEntry(Tuned::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL));
}
void ABTestManager::SetREMOVE_REWARD_AD_FIRST_OPEN_LEVEL(bool value) {
    Write(TunedEntry(Tuned::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL), value);
}
int32_t ABTestManager::TARGET_FRAME_RATE() {
    return ReadInt(TunedEntry(Tuned::TARGET_FRAME_RATE));
}
void ABTestManager::SetTARGET_FRAME_RATE(int32_t value) {
    Write(TunedEntry(Tuned::TARGET_FRAME_RATE), value);
}

std::shared_ptr<SO_OrderItem> ABTestManager::so_OrderItemA() {
    auto& c = orders();
    // A load that gives null leaves the slot empty, so the next call tries again.
    if (!c.a) c.a = zv::resources().Load<SO_OrderItem>("OrderItem A");
    return c.a;
}

std::shared_ptr<SO_OrderItem> ABTestManager::so_OrderItemB() {
    auto& c = orders();
    if (!c.b) c.b = zv::resources().Load<SO_OrderItem>("OrderItem B");
    return c.b;
}

std::shared_ptr<SO_OrderItem> ABTestManager::so_OrderItem() {
    return ORDER_ITEM() != 0 ? so_OrderItemB() : so_OrderItemA();
}

std::shared_ptr<SO_OrderItem> ABTestManager::so_OrderItemLevel() {
    auto& c = orders();
    // Before any level has started (a part woken early) the current order stands in.
    return c.level ? c.level : so_OrderItem();
}

// Holds the asset itself, not the setting. With 0 stored the level takes A; if a fetch then writes
// 1, so_OrderItem gives B but so_OrderItemLevel stays on A until the next call here.
void ABTestManager::TakeLevelOrder() {
    orders().level = so_OrderItem();
}

}  // namespace zevora

namespace zevora {

ClipRef ABTestManager::audioGameplay() {
    auto data = AssetsUtils::so_DataSound();
    // Without a sound table the result is an empty clip, so callers must accept null.
    return data ? data->soundGameplayA : nullptr;
}

}  // namespace zevora
