#include "platform/sdl/sdl_ogg_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace zv {

namespace {

// The silent chunk the channel loops: 2048 stereo S16 frames (46 ms at 44.1 kHz), shared by
// every stream. Its content never plays: the effect overwrites each piece.
constexpr int kSilenceBytes = 2048 * 4;
uint8_t gSilence[kSilenceBytes] = {};

Mix_Chunk* SilentChunk() {
    static Mix_Chunk* chunk = Mix_QuickLoad_RAW(gSilence, kSilenceBytes);
    return chunk;
}

void StreamEffect(int, void* stream, int bytes, void* self) {
    static_cast<SdlOggStream*>(self)->Fill(static_cast<uint8_t*>(stream), bytes);
}

}  // namespace

struct SdlOggStream::Impl {
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* convert = nullptr;
    int deviceBytesPerFrame = 4;
    ~Impl() {
        if (convert) SDL_FreeAudioStream(convert);
        if (fileOpen) ov_clear(&file);
    }
};

std::unique_ptr<SdlOggStream> SdlOggStream::Open(const std::string& path, bool loop, int deviceRate,
                                                 int deviceChannels, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (int rc = ov_fopen(path.c_str(), &impl->file); rc != 0) {
        error = "not a readable Ogg Vorbis file (libvorbisfile error " + std::to_string(rc) + ")";
        return nullptr;
    }
    impl->fileOpen = true;
    vorbis_info* info = ov_info(&impl->file, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1) {
        error = "unsupported channel count or rate";
        return nullptr;
    }
    impl->convert =
        SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                           AUDIO_S16SYS, static_cast<Uint8>(deviceChannels), deviceRate);
    if (!impl->convert) {
        error = std::string("cannot convert it for the device: ") + SDL_GetError();
        return nullptr;
    }
    impl->deviceBytesPerFrame = 2 * deviceChannels;
    return std::unique_ptr<SdlOggStream>(new SdlOggStream(std::move(impl), loop));
}

SdlOggStream::SdlOggStream(std::unique_ptr<Impl> impl, bool loop) : impl_(std::move(impl)), loop_(loop) {}
SdlOggStream::~SdlOggStream() = default;

bool SdlOggStream::DecodeSome() {
    char buf[8192];
    // A loop that yields nothing between two wraps (an empty or broken file) ends instead
    // of spinning on the audio thread.
    for (int wraps = 0; wraps < 2;) {
        int section = 0;
        long got = ov_read(&impl_->file, buf, sizeof buf, 0, 2, 1, &section);
        if (got > 0) {
            SDL_AudioStreamPut(impl_->convert, buf, static_cast<int>(got));
            return true;
        }
        if (got < 0 && got != OV_EOF) {
            if (got == OV_HOLE) continue;  // a damaged page: skip it and play on
            return false;
        }
        if (!loop_ || ov_pcm_seek(&impl_->file, 0) != 0) return false;
        ++wraps;
    }
    return false;
}

int SdlOggStream::Read(uint8_t* out, int bytes) {
    while (!ended_ && SDL_AudioStreamAvailable(impl_->convert) < bytes) {
        if (!DecodeSome()) {
            SDL_AudioStreamFlush(impl_->convert);
            ended_ = true;
        }
    }
    return std::max(0, SDL_AudioStreamGet(impl_->convert, out, bytes));
}

void SdlOggStream::Fill(uint8_t* out, int bytes) {
    int got = Read(out, bytes);
    if (got < bytes) std::memset(out + got, 0, static_cast<size_t>(bytes - got));
}

bool DecodeOggVorbis(const std::string& path, int deviceRate, int deviceChannels, std::vector<uint8_t>& out,
                     std::string& error) {
    auto stream = SdlOggStream::Open(path, false, deviceRate, deviceChannels, error);
    if (!stream) return false;
    out.clear();
    constexpr size_t kPiece = 64 * 1024;
    for (;;) {
        size_t at = out.size();
        out.resize(at + kPiece);
        int got = stream->Read(out.data() + at, static_cast<int>(kPiece));
        out.resize(at + static_cast<size_t>(got));
        if (got == 0 && stream->ended()) break;
    }
    if (out.empty()) {
        error = "it holds no sound";
        return false;
    }
    return true;
}

bool SdlOggStream::PlayOn(int channel, int64_t deviceFrames) {
    Mix_Chunk* silence = SilentChunk();
    if (!silence) return false;
    Mix_UnregisterAllEffects(channel);
    if (Mix_RegisterEffect(channel, StreamEffect, nullptr, this) == 0) return false;
    // A sound that does not loop ends when the silent chunk has played as long as it.
    int loops = -1;
    if (!loop_) {
        int64_t chunkFrames = kSilenceBytes / impl_->deviceBytesPerFrame;
        int64_t plays = std::max<int64_t>(1, (deviceFrames + chunkFrames - 1) / chunkFrames);
        loops = static_cast<int>(std::min<int64_t>(plays - 1, 1 << 30));
    }
    if (Mix_PlayChannel(channel, silence, loops) < 0) {
        Mix_UnregisterAllEffects(channel);
        return false;
    }
    return true;
}

}  // namespace zv
