/*
 * Builds the sound table from JSON and draws random music clips from it. FromJson hands each file
 * name to the loader it was given and stores the result, so a bad field costs only its own sound.
 * GetSoundComplete uses up a shrinking copy of the result clips, kept on the table itself, while
 * GetSoundHome draws from the full list each time.
 */
#include "content/so_data_sound.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log/log.h"

namespace zevora {

ClipRef So_DataSound::GetSoundComplete() {
    // An empty working list starts a new cycle. With clips A, B and C, three calls return each
    // once and the fourth refills, so the clip that closed one cycle may open the next.
    if (listSoundCompletes.empty()) listSoundCompletes = soundCompletes;
    if (listSoundCompletes.empty()) return nullptr;
    // Used unchecked as an index, so this relies on Range leaving out its upper bound: three clips
    // give 0 to 2.
    int index = zv::random().Range(0, static_cast<int>(listSoundCompletes.size()));
    ClipRef clip = listSoundCompletes[static_cast<size_t>(index)];
    // The first occurrence, not the drawn index: a clip listed twice comes up twice.
    listSoundCompletes.erase(std::find(listSoundCompletes.begin(), listSoundCompletes.end(), clip));
    return clip;
}

ClipRef So_DataSound::GetSoundHome() const {
    if (soundHomes.empty()) return nullptr;
    return soundHomes[static_cast<size_t>(zv::random().Range(0, static_cast<int>(soundHomes.size())))];
}

std::shared_ptr<So_DataSound> So_DataSound::FromJson(const nlohmann::json& json, const ClipLoader& load) {
    auto data = std::make_shared<So_DataSound>();
    if (!json.is_object()) {
        zv::Log::Error("AUDIO: the sound table is not a JSON object; the game plays silent");
        return data;
    }
    // An absent field is only a warning, a wrong type an error; either way the clip keeps its null
    // default.
    auto one = [&](const char* field, ClipRef& out) {
        auto it = json.find(field);
        if (it == json.end()) {
            zv::Log::Warning(std::string("AUDIO: the sound table has no \"") + field + "\"");
        } else if (!it->is_string()) {
            zv::Log::Error(std::string("AUDIO: sound table field \"") + field + "\" is not a clip name");
        } else {
            out = load(it->get<std::string>());
        }
    };
    auto list = [&](const char* field, std::vector<ClipRef>& out) {
        auto it = json.find(field);
        if (it == json.end() || !it->is_array()) {
            zv::Log::Error(std::string("AUDIO: sound table field \"") + field +
                           "\" is not a list of clip names");
            return;
        }
        for (const auto& name : *it) {
            if (!name.is_string()) {
                zv::Log::Error(std::string("AUDIO: sound table field \"") + field +
                               "\" holds something that is not a clip name");
                continue;
            }
            if (ClipRef clip = load(name.get<std::string>())) out.push_back(clip);
        }
        // An empty array, or one where no entry loaded, also ends here; the music getters then
        // return null.
        if (out.empty())
            zv::Log::Error(std::string("AUDIO: sound table field \"") + field + "\" has no playable clip");
    };
    list("soundCompletes", data->soundCompletes);
    list("soundHomes", data->soundHomes);
    one("noel", data->noel);
    one("soundGameplayA", data->soundGameplayA);
    one("soundLeft", data->soundLeft);
    one("soundRight", data->soundRight);
    one("soundOriskaPickItem", data->soundOriskaPickItem);
    one("soundTakePhoto", data->soundTakePhoto);
    one("viewUp", data->viewUp);
    one("bubbleBreak", data->bubbleBreak);
    one("audioClickDance", data->audioClickDance);
    one("itemPickDone", data->itemPickDone);
    one("newDancer", data->newDancer);
    one("newItem", data->newItem);
    one("buttonClick", data->buttonClick);
    return data;
}

}  // namespace zevora
