#include "flow/end_of_level.h"

#include "content/game_data.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_animation.h"

namespace zevora {

nlohmann::json LoadEndOfLevelData(const std::string& dataDir) { return ReadDataFile(dataDir, "end_of_level.json"); }

std::vector<zv::TweenAnimation*> AddEndOfLevelAnimations(zv::SceneObject* playScreen, const nlohmann::json& data,
                                                         std::function<void()> onDone) {
    std::vector<zv::TweenAnimation*> out;
    if (!playScreen) return out;
    const nlohmann::json* list = nullptr;
    if (data.is_object()) {
        auto it = data.find("animations");
        if (it != data.end() && it->is_array()) list = &*it;
    }
    if (!list) {
        zv::Log::Error("DATA: end_of_level.json: member \"animations\" must be a list - no end-of-level animation");
        return out;
    }
    zv::TweenAnimation* completion = nullptr;
    int index = 0;
    for (const nlohmann::json& entry : *list) {
        std::string where = "end_of_level.json: animation " + std::to_string(index++);
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string()) {
            zv::Log::Error("DATA: " + where + ": member \"target\" must be an object path - skipped");
            continue;
        }
        std::string path = entry["target"].get<std::string>();
        zv::SceneObject* target = playScreen->Find(path);
        if (!target) {
            zv::Log::Error("DATA: " + where + ": no object \"" + path + "\" on the play screen - skipped");
            continue;
        }
        std::string error;
        auto d = zv::TweenAnimationData::FromJson(entry, &error);
        if (!d) {
            zv::Log::Error("DATA: " + where + ": " + error + " - skipped");
            continue;
        }
        d->autoPlay = false;
        auto* anim = target->AddComponent<zv::TweenAnimation>(std::move(*d));
        out.push_back(anim);
        auto c = entry.find("complete");
        if (c != entry.end() && c->is_boolean() && c->get<bool>()) completion = anim;
    }
    if (!completion && !out.empty()) completion = out.back();
    if (completion) completion->onComplete = std::move(onDone);
    return out;
}

}  // namespace zevora
