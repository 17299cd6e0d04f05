// The sound table: every clip the game plays, as set in data/sound.json (field name →
// clip file under content/sound/). Loaded once through the resources as "DataSound".
//
// A clip that fails to load is left out (and logged once by the mixer): its field stays
// empty and the effect is silent; the music lists keep only the clips that loaded.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/so_base.h"
#include "platform/audio/audio_clip.h"

namespace zevora {

using ClipRef = std::shared_ptr<zv::AudioClip>;

class So_DataSound : public SO_Base {
  public:
    std::vector<ClipRef> soundCompletes;
    std::vector<ClipRef> soundHomes;
    ClipRef noel;
    ClipRef soundGameplayA;
    ClipRef soundLeft;
    ClipRef soundRight;
    ClipRef soundOriskaPickItem;
    ClipRef soundTakePhoto;
    ClipRef viewUp;
    ClipRef bubbleBreak;
    ClipRef audioClickDance;
    ClipRef itemPickDone;
    ClipRef newDancer;
    ClipRef newItem;
    // The common button click (carried by the audio manager's click source).
    ClipRef buttonClick;

    // Result music, drawn without repetition until every clip has played once.
    ClipRef GetSoundComplete();
    ClipRef GetSoundNoel() const { return noel; }
    // Home music: any clip, repeats allowed.
    ClipRef GetSoundHome() const;

    // The clips not yet played in the current cycle of GetSoundComplete.
    std::vector<ClipRef> listSoundCompletes;

    using ClipLoader = std::function<ClipRef(const std::string& fileName)>;
    // Builds the table from the JSON of data/sound.json. Unknown members are ignored;
    // a member of the wrong type is logged and left empty.
    static std::shared_ptr<So_DataSound> FromJson(const nlohmann::json& json, const ClipLoader& load);
};

}  // namespace zevora
