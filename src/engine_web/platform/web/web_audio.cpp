/*
 * Plays the mixer's sounds through OpenAL, with one source for each voice and one buffer for each
 * decoded clip. LoadClip reads only the clip's info; the first StartVoice decodes the file and
 * stores the buffer in the clip's handle, where later voices find it. `voices_` maps ids to
 * sources, and an ended voice stays there until Advance or StopVoice removes it, so Advance has to
 * be called regularly. `paused_` decides whether a new source starts at once or waits for
 * SetPaused(false).
 */
#include "platform/web/web_audio.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log/log.h"
#include "platform/web/web_vorbis.h"

namespace zv {

namespace {

// A view of decoded samples: `data` points into the file's bytes or the Vorbis vector, which must
// live until alBufferData has copied them.
struct Pcm {
    ALenum format = 0;
    int rate = 0;
    const char* data = nullptr;
    size_t size = 0;
};

// Goes through uint8_t first because a plain char may be signed and would smear its sign over the
// higher bits. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t le32(const char* p) {
    return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24;
}
uint16_t le16(const char* p) {
    return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

// The PCM samples of a WAV file (8 or 16 bit, mono or stereo); false with a reason otherwise.
bool parseWav(const std::vector<char>& bytes, Pcm& out, std::string& why) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = "not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const char* chunk = bytes.data() + at;
        size_t size = le32(chunk + 4);
        size_t body = at + 8;
        // A size larger than the file is cut to what is left: a chunk claiming 4000 bytes with its
        // body at 44 in a 1000-byte file gets 956. This keeps the reads below in bounds.
        if (size > bytes.size() - body) size = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (le16(chunk + 8) != 1) {
                why = "not PCM";
                return false;
            }
            channels = le16(chunk + 10);
            out.rate = static_cast<int>(le32(chunk + 12));
            bits = le16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            out.data = bytes.data() + body;
            out.size = size;
        }
        // Chunks are padded to an even length, so a 5-byte body moves on by 6.
        at = body + size + (size & 1);
    }
    if (channels == 1 && bits == 8) out.format = AL_FORMAT_MONO8;
    if (channels == 1 && bits == 16) out.format = AL_FORMAT_MONO16;
    if (channels == 2 && bits == 8) out.format = AL_FORMAT_STEREO8;
    if (channels == 2 && bits == 16) out.format = AL_FORMAT_STEREO16;
    // A format still at 0 means no supported pair matched, as with 24 bits, or no usable fmt chunk
    // was found.
    if (!out.format || !out.data || out.rate <= 0) {
        why = "unsupported WAV layout (" + std::to_string(channels) + " channels, " + std::to_string(bits) +
              " bits)";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<IAudioDevice> OpenWebAudioDevice() {
    return WebAudioDevice::Open();
}

// Returning early destroys the half-built device, whose destructor copes with a missing context or
// device.
std::unique_ptr<WebAudioDevice> WebAudioDevice::Open() {
    std::unique_ptr<WebAudioDevice> d(new WebAudioDevice());
    d->device_ = alcOpenDevice(nullptr);
    if (!d->device_) {
        Log::Error("AUDIO: cannot open the browser's audio output");
        return nullptr;
    }
    d->context_ = alcCreateContext(d->device_, nullptr);
    if (!d->context_ || !alcMakeContextCurrent(d->context_)) {
        Log::Error("AUDIO: cannot start the browser's audio output");
        return nullptr;
    }
    return d;
}

// Voices go while the context is still current: dropping the last reference to a clip runs
// alDeleteBuffers, and OpenAL does not delete a buffer that a source still uses.
WebAudioDevice::~WebAudioDevice() {
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    voices_.clear();
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

std::shared_ptr<AudioClip> WebAudioDevice::LoadClip(const std::string& clipName, const std::string& path) {
    ClipInfo info;
    if (!ReadClipInfo(path, info)) return nullptr;
    return std::make_shared<AudioClip>(clipName, info.frames, info.sampleRate, info.channels, path);
}

bool WebAudioDevice::decode(const AudioClip& clip) {
    if (clip.handle) return true;
    if (clip.path().empty()) return false;
    std::ifstream in(clip.path(), std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Pcm pcm;
    std::string why;
    std::vector<int16_t> vorbis;
    bool ok = false;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        int channels = 0;
        ok = DecodeOggVorbis(bytes, vorbis, channels, pcm.rate, why);
        pcm.format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        pcm.data = reinterpret_cast<const char*>(vorbis.data());
        pcm.size = vorbis.size() * sizeof(int16_t);
    } else {
        ok = parseWav(bytes, pcm, why);
    }
    if (!ok) {
        // The failure itself is not remembered, so each later start reads the file again;
        // `warned_` keeps it to one log line per clip name.
        if (warned_.insert(clip.name()).second)
            Log::Error("AUDIO: failed to decode clip \"" + clip.name() + "\": " + why);
        return false;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.format, pcm.data, static_cast<ALsizei>(pcm.size), pcm.rate);
    // The handle is the clip's cache of its decoded sound; filling it does not change the clip.
    const_cast<AudioClip&>(clip).handle = std::shared_ptr<void>(new ALuint(buffer), [](void* b) {
        alDeleteBuffers(1, static_cast<ALuint*>(b));
        delete static_cast<ALuint*>(b);
    });
    return true;
}

VoiceId WebAudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, bool loop, float gain) {
    if (!clip || !decode(*clip)) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || !source) {
        if (warned_.insert("#sources").second) Log::Warning("AUDIO: no voice free; a sound was dropped");
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(*static_cast<const ALuint*>(clip->handle.get())));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Volume before play: a quiet voice never starts with a burst at full level.
    alSourcef(source, AL_GAIN, std::clamp(gain, 0.f, 1.f));
    // Left unplayed under a pause, the source stays AL_INITIAL; SetPaused(false) starts it, and
    // IsVoicePlaying already counts it.
    if (!paused_) alSourcePlay(source);
    // Ids start at 1, leaving 0 to mean that no voice started. The stored clip pointer keeps the
    // buffer alive for as long as the source uses it.
    VoiceId id = next_++;
    voices_[id] = Voice{source, std::move(clip)};
    return id;
}

void WebAudioDevice::StopVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    // Erased after the source is deleted, for the same reason as in the destructor: this may free
    // the clip's buffer.
    voices_.erase(it);
}

void WebAudioDevice::SetVoiceGain(VoiceId voice, float gain) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) alSourcef(it->second.source, AL_GAIN, std::clamp(gain, 0.f, 1.f));
}

bool WebAudioDevice::IsVoicePlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Held by a pause, or started while paused: still going for the mixer.
    return state == AL_PLAYING || state == AL_PAUSED || (paused_ && state == AL_INITIAL);
}

void WebAudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (auto& [id, v] : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Only sources really playing are paused: one that already ended stays AL_STOPPED, so
        // resuming does not replay it and Advance can release it.
        if (paused && state == AL_PLAYING) alSourcePause(v.source);
        if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v.source);
    }
}

void WebAudioDevice::Advance(double) {
    // The browser keeps real time; only release the voices that ended.
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second.source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zv
