#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "platform/log/log.h"
#include "platform/sdl/sdl_ogg_stream.h"

namespace zv {

std::unique_ptr<IAudioDevice> CreatePlatformAudioDevice() {
    return SdlAudioDevice::Open();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("AUDIO: cannot start SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = d.get();
    SDL_AudioSpec got{};
    // The hardware's own rate or channel count is taken as it is (no resampling on the
    // audio thread); the samples stay S16, which SDL converts if it must.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (d->device_ == 0) {
        Log::Error(std::string("AUDIO: cannot open the audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    d->deviceRate_ = got.freq;
    d->mixer_ = std::make_unique<VoiceMixer>(got.channels);
    SDL_PauseAudioDevice(d->device_, 0);  // opened paused: the callback starts now the mixer is there
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* self, uint8_t* out, int bytes) {
    VoiceMixer& mixer = *static_cast<SdlAudioDevice*>(self)->mixer_;
    const auto frameBytes = static_cast<size_t>(mixer.channels()) * sizeof(int16_t);
    mixer.Mix(reinterpret_cast<int16_t*>(out), static_cast<size_t>(bytes) / frameBytes);
}

namespace {

// What the device keeps in a clip's handle: the decoded samples, or the mark that the clip
// is streamed.
struct SdlClipSound {
    bool streamed = false;
    PcmSamples samples;
};

const SdlClipSound* Sound(const AudioClip& clip) {
    return static_cast<const SdlClipSound*>(clip.handle.get());
}

// A WAV file (any of SDL's formats) converted to device audio; false with SDL's reason.
bool DecodeWav(const std::string& path, int deviceRate, int deviceChannels, PcmSamples& out) {
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &bytes)) return false;
    SDL_AudioStream* convert =
        SDL_NewAudioStream(wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS,
                           static_cast<Uint8>(deviceChannels), deviceRate);
    bool ok = convert && SDL_AudioStreamPut(convert, data, static_cast<int>(bytes)) == 0 &&
              SDL_AudioStreamFlush(convert) == 0;
    SDL_FreeWAV(data);
    if (ok) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(convert)) / sizeof(int16_t));
        int got = SDL_AudioStreamGet(convert, out.data(), static_cast<int>(out.size() * sizeof(int16_t)));
        ok = got >= 0;
        out.resize(ok ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
        if (ok && out.empty()) SDL_SetError("it holds no sound");
        ok = ok && !out.empty();
    }
    if (convert) SDL_FreeAudioStream(convert);
    return ok;
}

}  // namespace

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::string& clipName, const std::string& path) {
    ClipInfo info;
    if (!ReadClipInfo(path, info)) return nullptr;
    auto clip = std::make_shared<AudioClip>(clipName, info.frames, info.sampleRate, info.channels, path);
    if (info.format == ClipFormat::OggVorbis && clip->length() > kStreamClipsLongerThanSeconds) {
        auto sound = std::make_shared<SdlClipSound>();
        sound->streamed = true;
        clip->handle = std::move(sound);
    } else {
        Decode(*clip);  // effects: decoded once now, so no play waits for a decoder
    }
    return clip;
}

bool SdlAudioDevice::Decode(const AudioClip& clip) {
    if (clip.handle) return true;
    if (clip.path().empty()) return false;
    auto sound = std::make_shared<SdlClipSound>();
    ClipInfo info;
    if (ReadClipInfo(clip.path(), info) && info.format == ClipFormat::OggVorbis) {
        std::string error;
        if (!DecodeOggVorbis(clip.path(), deviceRate_, channels(), sound->samples, error)) {
            Log::Error("AUDIO: failed to decode clip \"" + clip.name() + "\": " + error);
            return false;
        }
    } else if (!DecodeWav(clip.path(), deviceRate_, channels(), sound->samples)) {
        Log::Error("AUDIO: failed to decode clip \"" + clip.name() + "\": " + SDL_GetError());
        return false;
    }
    // The handle is the clip's cache of its decoded sound; filling it does not change the clip.
    const_cast<AudioClip&>(clip).handle = std::move(sound);
    return true;
}

VoiceId SdlAudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) {
    if (!clip) return 0;
    if (!Decode(*clip)) {
        if (warnedClips_.insert(clip->name()).second)
            Log::Error("AUDIO: clip \"" + clip->name() + "\" has no sound to play");
        return 0;
    }
    VoiceId id = 0;
    if (Sound(*clip)->streamed) {
        std::string error;
        std::unique_ptr<SdlOggStream> stream =
            SdlOggStream::Open(clip->path(), loop, deviceRate_, channels(), error);
        if (!stream) {
            Log::Error("AUDIO: failed to decode clip \"" + clip->name() + "\": " + error);
            return 0;
        }
        id = mixer_->Play(std::move(stream), gain);
    } else {
        // The voice holds the clip (and so its samples) until it is let go.
        id = mixer_->Play(std::shared_ptr<const PcmSamples>(clip, &Sound(*clip)->samples), loop, gain);
    }
    if (id == 0) {
        if (!warnedFull_) Log::Warning("AUDIO: every channel is busy; a sound was dropped");
        warnedFull_ = true;
    }
    return id;
}

void SdlAudioDevice::StopVoice(VoiceId voice) {
    mixer_->Stop(voice);
}

void SdlAudioDevice::SetVoiceGain(VoiceId voice, float gain) {
    mixer_->SetGain(voice, gain);
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId voice) const {
    return mixer_->IsPlaying(voice);
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    mixer_->SetPaused(paused);
}

void SdlAudioDevice::Advance(double) {
    // Real time is the hardware's; only let go of what ended voices held.
    mixer_->ReleaseEnded();
}

}  // namespace zv
