/*
 * Turns the animation list of the JSON data into TweenAnimation components on objects below the
 * play screen and hands them back in list order. AddEndOfLevelAnimations tries the given data
 * first and falls back to the embedded copy only when not one entry could be placed, so the two
 * sources never mix. One of the placed animations is the completion, and it alone receives onDone.
 * The components are created with autoplay off, so they wait for the holder of the list to play
 * them.
 */
#include "flow/end_of_level.h"

#include "content/game_data.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_animation.h"

namespace zevora {

nlohmann::json LoadEndOfLevelData(const std::string& dataDir) {
    return ReadDataFile(dataDir, "end_of_level.json");
}

namespace {

// The result points into data, so the caller's JSON must outlive it. A missing member, a non-list
// and a document that failed to parse all give nullptr.
const nlohmann::json* animationList(const nlohmann::json& data) {
    if (!data.is_object()) return nullptr;
    auto it = data.find("animations");
    return it != data.end() && it->is_array() ? &*it : nullptr;
}

// Places the list's entries; gives the one whose end moves on (nullptr when none was placed).
zv::TweenAnimation* placeAnimations(zv::SceneObject* playScreen, const nlohmann::json& list,
                                    std::vector<zv::TweenAnimation*>& out) {
    zv::TweenAnimation* completion = nullptr;
    int index = 0;
    for (const nlohmann::json& entry : list) {
        // The index advances before the checks, so a skipped entry keeps its number: the third
        // entry is reported as animation 2.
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
        // When several entries are marked, the last one placed wins; a mark on a skipped entry
        // does not count.
        if (c != entry.end() && c->is_boolean() && c->get<bool>()) completion = anim;
    }
    if (!completion && !out.empty()) completion = out.back();
    return completion;
}

}  // namespace

std::vector<zv::TweenAnimation*> AddEndOfLevelAnimations(zv::SceneObject* playScreen,
                                                         const nlohmann::json& data,
                                                         std::function<void()> onDone) {
    std::vector<zv::TweenAnimation*> out;
    if (!playScreen) return out;
    zv::TweenAnimation* completion = nullptr;
    if (const nlohmann::json* list = animationList(data)) {
        completion = placeAnimations(playScreen, *list, out);
        if (!completion)
            zv::Log::Error("DATA: end_of_level.json: no usable animation - using the built-in copy");
    } else {
        zv::Log::Error(
            "DATA: end_of_level.json: member \"animations\" must be a list - using the built-in copy");
    }
    // Without an animation whose end moves on, the level would never reach its result
    // (none was placed, so there is nothing to take back).
    if (!completion) {
        // Parsed without exceptions: bad JSON gives a discarded value, which animationList answers
        // with nullptr.
        nlohmann::json builtIn = nlohmann::json::parse(EmbeddedDataFile("end_of_level.json"), nullptr, false);
        if (const nlohmann::json* list = animationList(builtIn))
            completion = placeAnimations(playScreen, *list, out);
    }
    if (completion)
        completion->onComplete = std::move(onDone);
    else
        zv::Log::Error("DATA: the built-in end_of_level.json places no animation either");
    return out;
}

}  // namespace zevora
