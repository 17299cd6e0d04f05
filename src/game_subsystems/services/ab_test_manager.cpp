#include "services/ab_test_manager.h"

#include "content/assets_utils.h"
#include "content/run_statics.h"
#include "content/event_calendar.h"
#include "content/so_order_item.h"
#include "platform/engine.h"

namespace zevora {

namespace {

int32_t readInt(const char* key, int32_t def) { return zv::prefs().GetInt(key, def); }
bool readBool(const char* key, bool def) { return zv::prefs().GetInt(key, def ? 1 : 0) == 1; }
void writeInt(const char* key, int32_t value) {
    zv::prefs().SetInt(key, value);
    zv::prefs().Save();
}
void writeBool(const char* key, bool value) { writeInt(key, value ? 1 : 0); }

struct OrderCache {
    std::shared_ptr<SO_OrderItem> a, b;
};
OrderCache& orders() {
    static OrderCache cache;
    static bool reset = RunStatics::OnReset([] { cache = {}; });
    (void)reset;
    return cache;
}

}  // namespace

int32_t ABTestManager::ORDER_ITEM() { return readInt("ABTEST_ORDER_ITEM", 0); }
void ABTestManager::SetORDER_ITEM(int32_t value) { zv::prefs().SetInt("ABTEST_ORDER_ITEM", value); }

int32_t ABTestManager::ADS_INTERVAL() { return readInt("ADS_INTERVAL", 20); }
void ABTestManager::SetADS_INTERVAL(int32_t value) { writeInt("ADS_INTERVAL", value); }
bool ABTestManager::RESUME_ADS() { return readBool("RESUME_ADS", true); }
void ABTestManager::SetRESUME_ADS(bool value) { writeBool("RESUME_ADS", value); }
bool ABTestManager::RATING_POPUP() { return readBool("RATING_POPUP", true); }
void ABTestManager::SetRATING_POPUP(bool value) { writeBool("RATING_POPUP", value); }
bool ABTestManager::SHOW_OPEN_ADS() { return readBool("SHOW_OPEN_ADS", true); }
void ABTestManager::SetSHOW_OPEN_ADS(bool value) { writeBool("SHOW_OPEN_ADS", value); }
int32_t ABTestManager::PRICE_STAGE_1() { return readInt("PRICE_STAGE_1", 1000000); }
void ABTestManager::SetPRICE_STAGE_1(int32_t value) { writeInt("PRICE_STAGE_1", value); }
int32_t ABTestManager::PRICE_STAGE_2() { return readInt("PRICE_STAGE_2", 10000000); }
void ABTestManager::SetPRICE_STAGE_2(int32_t value) { writeInt("PRICE_STAGE_2", value); }
bool ABTestManager::LOCK_SHOW_INTER_BEFORE_LEVEL2() { return readBool("LOCK_SHOW_INTER_BEFORE_LEVEL2", false); }
void ABTestManager::SetLOCK_SHOW_INTER_BEFORE_LEVEL2(bool value) { writeBool("LOCK_SHOW_INTER_BEFORE_LEVEL2", value); }
bool ABTestManager::SHOW_OPEN_ADS_FIRST_OPEN() { return readBool("SHOW_OPEN_ADS_FIRST_OPEN", false); }
void ABTestManager::SetSHOW_OPEN_ADS_FIRST_OPEN(bool value) { writeBool("SHOW_OPEN_ADS_FIRST_OPEN", value); }
bool ABTestManager::ACTIVE_EVENT_NOEL() {
    if (!readBool("ACTIVE_EVENT_NOEL", true)) return false;
    return InEventWindow(zv::time().localNow());
}
void ABTestManager::SetACTIVE_EVENT_NOEL(bool value) { writeBool("ACTIVE_EVENT_NOEL", value); }
bool ABTestManager::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL() { return readBool("REMOVE_REWARD_AD_FIRST_OPEN_LEVEL", false); }
void ABTestManager::SetREMOVE_REWARD_AD_FIRST_OPEN_LEVEL(bool value) {
    writeBool("REMOVE_REWARD_AD_FIRST_OPEN_LEVEL", value);
}
int32_t ABTestManager::TARGET_FRAME_RATE() { return readInt("TARGET_FRAME_RATE", 30); }
void ABTestManager::SetTARGET_FRAME_RATE(int32_t value) { writeInt("TARGET_FRAME_RATE", value); }

std::shared_ptr<SO_OrderItem> ABTestManager::so_OrderItemA() {
    auto& c = orders();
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

}  // namespace zevora

namespace zevora {

ClipRef ABTestManager::audioGameplay() {
    auto data = AssetsUtils::so_DataSound();
    return data ? data->soundGameplayA : nullptr;
}

}  // namespace zevora
