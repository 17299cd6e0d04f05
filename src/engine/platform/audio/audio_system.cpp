/*
 * Creates the mixer on a given device, publishes it as an engine service and withdraws it again on
 * destruction. Failing to open an output is not an error for the caller: a null device ends up as
 * the silent one.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/silent_audio_device.h"
#include "platform/engine.h"
#include "platform/log/log.h"

namespace zv {

AudioSystem::AudioSystem(std::unique_ptr<IAudioDevice> device, const std::string& contentDir)
    : mixer_(AudioMixer::Create(std::move(device), contentDir)) {
    if (Engine* e = Engine::currentPtr()) e->SetService<AudioMixer>(mixer_.get());
}

AudioSystem::~AudioSystem() {
    // The service is cleared only if it is still this mixer, so one registered later by another
    // system stays. Shutdown is needed besides, as sources may keep the mixer alive after this
    // object.
    if (Engine* e = Engine::currentPtr(); e && e->service<AudioMixer>() == mixer_.get())
        e->SetService<AudioMixer>(nullptr);
    mixer_->Shutdown();
}

std::unique_ptr<AudioSystem> CreateAudioSystem(bool headless, const std::string& contentDir,
                                               OpenAudioDevice openDevice) {
    std::unique_ptr<IAudioDevice> device;
    if (!headless && openDevice) {
        device = openDevice();
        if (!device) Log::Warning("AUDIO: no audio output; the game runs silent");
    }
    return CreateAudioSystem(std::move(device), contentDir);
}

std::unique_ptr<AudioSystem> CreateAudioSystem(std::unique_ptr<IAudioDevice> device,
                                               const std::string& contentDir) {
    if (!device) device = std::make_unique<SilentAudioDevice>();
    return std::make_unique<AudioSystem>(std::move(device), contentDir);
}

}  // namespace zv
