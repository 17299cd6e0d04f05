// Registers the sound table "DataSound" with the resources: it is read from
// <contentDir>/data/sound.json on first use, its clips loaded through the engine's
// audio mixer. The app calls this once, after creating the audio system.
#pragma once

#include <string>

#include "platform/resources/resources.h"

namespace zevora {

void RegisterSoundResources(zv::Resources& resources, const std::string& contentDir);

}  // namespace zevora
