#include "core/global_field_utils.h"

#include <string>

#include "content/run_statics.h"
#include "platform/engine.h"

namespace zevora {

namespace {
void writeSaved(const char* key, int32_t value) {
    zv::prefs().SetInt(key, value);
    zv::prefs().Save();
}
bool flag(const std::string& key) { return zv::prefs().HasKey(key); }
}  // namespace

int32_t GlobalFieldUtils::TIME_MAKE_UP_DONE() { return zv::prefs().GetInt("TIME_MAKE_UP_DONE", 0); }
void GlobalFieldUtils::SetTIME_MAKE_UP_DONE(int32_t value) { writeSaved("TIME_MAKE_UP_DONE", value); }

int32_t GlobalFieldUtils::TIME_START_GAME_LEVEL() { return zv::prefs().GetInt("TIME_START_GAME_LEVEL", 0); }
void GlobalFieldUtils::SetTIME_START_GAME_LEVEL(int32_t value) { writeSaved("TIME_START_GAME_LEVEL", value); }

bool GlobalFieldUtils::FIRST_USER() { return !flag("FIRST_USER"); }
void GlobalFieldUtils::SetFIRST_USER(bool) { writeSaved("FIRST_USER", 1); }

bool GlobalFieldUtils::SET_24() { return flag("SET_24"); }
bool GlobalFieldUtils::SET_25() { return flag("SET_25"); }
bool GlobalFieldUtils::SET_26() { return flag("SET_26"); }
bool GlobalFieldUtils::SET_27() { return flag("SET_27"); }
bool GlobalFieldUtils::SET_28() { return flag("SET_28"); }
void GlobalFieldUtils::SetSET_24(bool) { writeSaved("SET_24", 1); }
void GlobalFieldUtils::SetSET_25(bool) { writeSaved("SET_25", 1); }
void GlobalFieldUtils::SetSET_26(bool) { writeSaved("SET_26", 1); }
void GlobalFieldUtils::SetSET_27(bool) { writeSaved("SET_27", 1); }
void GlobalFieldUtils::SetSET_28(bool) { writeSaved("SET_28", 1); }

bool GlobalFieldUtils::ChristmasSetClaimed(int32_t setId) {
    return setId >= 24 && setId <= 28 && flag("SET_" + std::to_string(setId));
}

void GlobalFieldUtils::SetChristmasSetClaimed(int32_t setId) {
    if (setId >= 24 && setId <= 28) writeSaved(("SET_" + std::to_string(setId)).c_str(), 1);
}

bool GlobalFieldUtils::IsBetween(zv::Ticks now, zv::Ticks startTime, zv::Ticks endTime) {
    if (now < startTime) return false;
    return !(now > endTime);
}

}  // namespace zevora

namespace zevora {

namespace {
struct WaitPanelCache {
    IPlsWaitPanel* panel = nullptr;
    zv::Weak<zv::Component> owner;
};
WaitPanelCache& waitPanelCache() {
    static WaitPanelCache cache;
    static bool reset = RunStatics::OnReset([] { cache = {}; });
    (void)reset;
    return cache;
}
}  // namespace

IPlsWaitPanel* GlobalFieldUtils::plsWaitPanel() {
    WaitPanelCache& c = waitPanelCache();
    if (c.panel && c.owner.get()) return c.panel;
    // The veil lives under the screen manager, which holds every screen of the game.
    c.panel = zv::scene().FindFirstOfType<IPlsWaitPanel>(true);
    c.owner = dynamic_cast<zv::Component*>(c.panel);
    if (!c.owner.get()) c.panel = nullptr;
    return c.panel;
}

}  // namespace zevora
