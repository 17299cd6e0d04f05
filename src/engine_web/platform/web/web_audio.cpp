#include "platform/web/web_audio.h"

#include "platform/log/log.h"

namespace zv {

std::unique_ptr<IAudioDevice> OpenWebAudioDevice() {
    Log::Warning("AUDIO: the browser build has no sound output yet");
    return nullptr;
}

}  // namespace zv
