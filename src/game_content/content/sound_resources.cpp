/*
 * Registers a loader that reads the sound table, parses it and has the mixer load its clips. Every
 * failure on the way is logged and still yields a table object, so users of the resource meet
 * empty clips instead of a missing table.
 */
#include "content/sound_resources.h"

#include <nlohmann/json.hpp>

#include "content/so_data_sound.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"
#include "platform/io/regular_file.h"
#include "platform/log/log.h"

namespace zevora {

void RegisterSoundResources(zv::Resources& resources, const std::string& contentDir) {
    resources.Register<So_DataSound>("DataSound", [contentDir]() -> std::shared_ptr<So_DataSound> {
        std::string path = contentDir + "/data/sound.json";
        std::string text, error;
        // An unreadable table still gives an (empty) table: every sound is silent, nothing breaks.
        if (!zv::ReadRegularFile(path, text, &error)) {
            zv::Log::Error("AUDIO: cannot read the sound table: " + error + "; the game plays silent");
            return std::make_shared<So_DataSound>();
        }
        // The false argument turns parse exceptions off; bad text comes back as a discarded value,
        // tested next.
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            zv::Log::Error("AUDIO: the sound table \"" + path +
                           "\" is not valid JSON; the game plays silent");
            return std::make_shared<So_DataSound>();
        }
        // Looked up when the loader runs, not at registration, so the mixer may be created in
        // between.
        zv::AudioMixer* mixer = zv::Engine::currentPtr() ? zv::engine().service<zv::AudioMixer>() : nullptr;
        if (!mixer)
            zv::Log::Error("AUDIO: no audio mixer to load the sound table's clips; the game plays silent");
        // Holding the raw mixer pointer is fine here because FromJson uses the loader only during
        // its call.
        auto load = [mixer](const std::string& file) -> ClipRef {
            return mixer ? mixer->LoadClip(file) : nullptr;
        };
        return So_DataSound::FromJson(json, load);
    });
}

}  // namespace zevora
