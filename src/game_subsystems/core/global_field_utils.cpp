/*
 * Reads and writes the shared counters and flags through the saved-preference helpers, keeping no
 * copy in memory, so the counters and flags on every screen come from the same store. The wait
 * veil lookup is the exception: its result is cached and searched for again once the component
 * behind it is gone.
 */
#include "core/global_field_utils.h"

#include <string>

#include "content/run_statics.h"
#include "core/saved_prefs.h"
#include "platform/engine.h"

namespace zevora {

int32_t GlobalFieldUtils::TIME_MAKE_UP_DONE() {
    return saved::GetInt("TIME_MAKE_UP_DONE");
}
void GlobalFieldUtils::SetTIME_MAKE_UP_DONE(int32_t value) {
    saved::SetInt("TIME_MAKE_UP_DONE", value);
}

int32_t GlobalFieldUtils::TIME_START_GAME_LEVEL() {
    return saved::GetInt("TIME_START_GAME_LEVEL");
}
void GlobalFieldUtils::SetTIME_START_GAME_LEVEL(int32_t value) {
    saved::SetInt("TIME_START_GAME_LEVEL", value);
}

bool GlobalFieldUtils::FIRST_USER() {
    // Inverted on purpose of the key's meaning: a store without the key reads true, and its
    // presence reads false.
    return !saved::Flag("FIRST_USER");
}
void GlobalFieldUtils::SetFIRST_USER(bool) {
    saved::SetFlag("FIRST_USER", true);
}

bool GlobalFieldUtils::SET_24() {
    return saved::Flag("SET_24");
}
bool GlobalFieldUtils::SET_25() {
    return saved::Flag("SET_25");
}
bool GlobalFieldUtils::SET_26() {
    return saved::Flag("SET_26");
}
bool GlobalFieldUtils::SET_27() {
    return saved::Flag("SET_27");
}
bool GlobalFieldUtils::SET_28() {
    return saved::Flag("SET_28");
}
void GlobalFieldUtils::SetSET_24(bool) {
    saved::SetFlag("SET_24", true);
}
void GlobalFieldUtils::SetSET_25(bool) {
    saved::SetFlag("SET_25", true);
}
void GlobalFieldUtils::SetSET_26(bool) {
    saved::SetFlag("SET_26", true);
}
void GlobalFieldUtils::SetSET_27(bool) {
    saved::SetFlag("SET_27", true);
}
void GlobalFieldUtils::SetSET_28(bool) {
    saved::SetFlag("SET_28", true);
}

bool GlobalFieldUtils::ChristmasSetClaimed(int32_t setId) {
    // The range is tested first, so 23 or 29 gives false without a store read, while 24 reads the
    // same "SET_24" key as SET_24().
    return setId >= 24 && setId <= 28 && saved::Flag("SET_" + std::to_string(setId));
}

void GlobalFieldUtils::SetChristmasSetClaimed(int32_t setId) {
    // Leaves the same stored 1 as the setter of that set, so both ways of claiming agree; other
    // ids are ignored.
    if (setId >= 24 && setId <= 28) saved::SetInt(("SET_" + std::to_string(setId)).c_str(), 1);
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
    static RunStatic<WaitPanelCache> cache;
    return cache.value;
}
}  // namespace

IPlsWaitPanel* GlobalFieldUtils::plsWaitPanel() {
    WaitPanelCache& c = waitPanelCache();
    // The panel is a plain pointer that cannot tell when its object dies, so the weak owner is
    // checked before it is returned.
    if (c.panel && c.owner.get()) return c.panel;
    // The veil lives under the screen manager, which holds every screen of the game.
    c.panel = zv::scene().FindFirstOfType<IPlsWaitPanel>(true);
    c.owner = dynamic_cast<zv::Component*>(c.panel);
    // A failed search is not remembered, so the next call looks again.
    if (!c.owner.get()) c.panel = nullptr;
    return c.panel;
}

}  // namespace zevora
