#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/log/log.h"
#include "platform/sdl/sdl_ogg_stream.h"

namespace zv {

namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 128;
}  // namespace

std::unique_ptr<IAudioDevice> CreatePlatformAudioDevice() {
    return SdlAudioDevice::Open();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("AUDIO: cannot start SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("AUDIO: cannot open the audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; Ogg is optional
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    Uint16 format = 0;
    Mix_QuerySpec(&d->deviceRate_, &format, &d->deviceChannels_);
    int channels = Mix_AllocateChannels(kStartChannels);
    d->channelVoice_.assign(static_cast<size_t>(channels), 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    voices_.clear();
    // Clips still held elsewhere free their chunks later; SDL_mixer allows that once closed.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// What the device keeps in a clip's handle: the decoded chunk, or the mark that the clip
// is streamed.
struct SdlClipSound {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> pcm;  // the chunk's samples when we decoded them ourselves
    ~SdlClipSound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

bool Streamed(const AudioClip& clip) {
    return clip.handle && !static_cast<const SdlClipSound*>(clip.handle.get())->chunk;
}

}  // namespace

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::string& clipName, const std::string& path) {
    ClipInfo info;
    if (!ReadClipInfo(path, info)) return nullptr;
    auto clip = std::make_shared<AudioClip>(clipName, info.frames, info.sampleRate, info.channels, path);
    if (info.format == ClipFormat::OggVorbis && clip->length() > kStreamClipsLongerThanSeconds)
        clip->handle = std::make_shared<SdlClipSound>();
    else
        Decode(*clip);  // effects: decoded once now, so no play waits for a decoder
    return clip;
}

bool SdlAudioDevice::Decode(const AudioClip& clip) {
    if (clip.handle) return true;
    if (clip.path().empty()) return false;
    auto sound = std::make_shared<SdlClipSound>();
    ClipInfo info;
    if (ReadClipInfo(clip.path(), info) && info.format == ClipFormat::OggVorbis) {
        std::string error;
        if (!DecodeOggVorbis(clip.path(), deviceRate_, deviceChannels_, sound->pcm, error)) {
            Log::Error("AUDIO: failed to decode clip \"" + clip.name() + "\": " + error);
            return false;
        }
        sound->chunk = Mix_QuickLoad_RAW(sound->pcm.data(), static_cast<Uint32>(sound->pcm.size()));
    } else {
        sound->chunk = Mix_LoadWAV_RW(SDL_RWFromFile(clip.path().c_str(), "rb"), 1);
    }
    if (!sound->chunk) {
        Log::Error("AUDIO: failed to decode clip \"" + clip.name() + "\": " + Mix_GetError());
        return false;
    }
    // The handle is the clip's cache of its decoded sound; filling it does not change the clip.
    const_cast<AudioClip&>(clip).handle = std::move(sound);
    return true;
}

bool SdlAudioDevice::StartOn(int channel, const AudioClip& clip, bool loop,
                             std::shared_ptr<SdlOggStream>& stream) {
    if (!Streamed(clip)) {
        auto* chunk = static_cast<const SdlClipSound*>(clip.handle.get())->chunk;
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) >= 0) return true;
        Log::Error(std::string("AUDIO: cannot play clip \"") + clip.name() + "\": " + Mix_GetError());
        return false;
    }
    std::string error;
    std::unique_ptr<SdlOggStream> opened =
        SdlOggStream::Open(clip.path(), loop, deviceRate_, deviceChannels_, error);
    if (!opened) {
        Log::Error("AUDIO: failed to decode clip \"" + clip.name() + "\": " + error);
        return false;
    }
    int64_t deviceFrames = clip.sampleRate() > 0 ? clip.frames() * deviceRate_ / clip.sampleRate() : 0;
    if (!opened->PlayOn(channel, deviceFrames)) {
        Log::Error(std::string("AUDIO: cannot play clip \"") + clip.name() + "\": " + Mix_GetError());
        return false;
    }
    stream = std::move(opened);
    return true;
}

int SdlAudioDevice::FreeChannel() {
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    if (channelVoice_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
    size_t old = channelVoice_.size();
    int now = Mix_AllocateChannels(static_cast<int>(std::min(old * 2, static_cast<size_t>(kMaxChannels))));
    channelVoice_.resize(static_cast<size_t>(now), 0);
    return static_cast<size_t>(now) > old ? static_cast<int>(old) : -1;
}

VoiceId SdlAudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) {
    if (!clip) return 0;
    if (!Decode(*clip)) {
        if (warnedClips_.insert(clip->name()).second)
            Log::Error("AUDIO: clip \"" + clip->name() + "\" has no sound to play");
        return 0;
    }
    int ch = FreeChannel();
    if (ch < 0) {
        if (!warnedFull_) Log::Warning("AUDIO: every channel is busy; a sound was dropped");
        warnedFull_ = true;
        return 0;
    }
    // Volume before play: a quiet voice never starts with a burst at full level.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
    std::shared_ptr<SdlOggStream> stream;
    if (!StartOn(ch, *clip, loop, stream)) return 0;
    VoiceId id = next_++;
    if (VoiceId old = channelVoice_[static_cast<size_t>(ch)]) voices_.erase(old);
    channelVoice_[static_cast<size_t>(ch)] = id;
    voices_[id] = Voice{ch, std::move(clip), std::move(stream)};
    return id;
}

void SdlAudioDevice::StopVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    size_t ch = static_cast<size_t>(it->second.channel);
    if (channelVoice_[ch] == voice) {
        Mix_HaltChannel(static_cast<int>(ch));
        channelVoice_[ch] = 0;
    }
    voices_.erase(it);
}

void SdlAudioDevice::SetVoiceGain(VoiceId voice, float gain) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || channelVoice_[static_cast<size_t>(it->second.channel)] != voice) return;
    Mix_Volume(it->second.channel,
               static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    int ch = it->second.channel;
    return channelVoice_[static_cast<size_t>(ch)] == voice && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlAudioDevice::Advance(double) {
    // Real time is the hardware's; only release the clips of voices that ended.
    for (auto it = voices_.begin(); it != voices_.end();) {
        size_t ch = static_cast<size_t>(it->second.channel);
        bool live = channelVoice_[ch] == it->first && Mix_Playing(static_cast<int>(ch));
        if (!live && channelVoice_[ch] == it->first) channelVoice_[ch] = 0;
        it = live ? std::next(it) : voices_.erase(it);
    }
}

}  // namespace zv
