// The browser's sound output for the game's mixer.
#pragma once

#include <memory>

#include "platform/audio/audio_device.h"

namespace zv {

// Null (logged) while the browser build has no output device: the game runs silent.
std::unique_ptr<IAudioDevice> OpenWebAudioDevice();

}  // namespace zv
