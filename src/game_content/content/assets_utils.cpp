/*
 * Serves each asset loaded by path through one helper that asks the engine's resources only while
 * its cache slot is empty.
 */
#include "content/assets_utils.h"

#include "content/run_statics.h"
#include "content/so_data_sound.h"
#include "content/so_reward_view.h"
#include "platform/engine.h"

namespace zevora {

namespace {
template <class T>
std::shared_ptr<T> cached(const char* path) {
    // The slot belongs to the type T, not to the path: two paths of one type would share it.
    static RunStatic<std::shared_ptr<T>> cache;
    if (!cache.value) cache.value = zv::resources().Load<T>(path);
    return cache.value;
}
}  // namespace

std::shared_ptr<TemplateRef> AssetsUtils::idleCharacterTemplate() {
    return cached<TemplateRef>(kIdleCharacterPath);
}
std::shared_ptr<So_DataSound> AssetsUtils::so_DataSound() {
    return cached<So_DataSound>(kDataSoundPath);
}
std::shared_ptr<SO_RewardView> AssetsUtils::so_RewardView() {
    return cached<SO_RewardView>(kRewardViewPath);
}

}  // namespace zevora
