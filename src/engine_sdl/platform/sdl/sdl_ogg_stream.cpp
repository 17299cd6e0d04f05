/*
 * Turns an Ogg Vorbis file into S16 audio at the device's rate and channel count. libvorbisfile
 * decodes small pieces into an SDL_AudioStream, which converts and queues them; Read tops that
 * queue up until it holds what was asked for, then takes it out. A looping stream seeks back to
 * the start at the end of the file. DecodeOggVorbis runs the same path without a loop and collects
 * the result in memory.
 */
#include "platform/sdl/sdl_ogg_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace zv {

struct SdlOggStream::Impl {
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* convert = nullptr;
    int deviceBytesPerFrame = 4;
    // ov_clear is due only after ov_fopen succeeded, which is why fileOpen is kept; the early
    // returns in Open rely on this cleanup.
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
    // The source format is little-endian S16 because DecodeSome asks ov_read for just that (0 =
    // little-endian, 2 = bytes a sample, 1 = signed).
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

// Queues one decoded piece, rewinding first if it must; false means that no more will come.
// Damaged pages do not count as wraps.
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
            // The converter holds back some samples for resampling; without the flush the last
            // moment of the sound would be missing.
            SDL_AudioStreamFlush(impl_->convert);
            ended_ = true;
        }
    }
    // SDL returns -1 on an error, which becomes 0 bytes here so that ReadFrames never turns it
    // into a huge size_t.
    return std::max(0, SDL_AudioStreamGet(impl_->convert, out, bytes));
}

size_t SdlOggStream::ReadFrames(int16_t* out, size_t frames) {
    const auto frameBytes = static_cast<size_t>(impl_->deviceBytesPerFrame);
    // Frames become bytes and back: 1024 stereo frames are 4096 bytes.
    int got = Read(reinterpret_cast<uint8_t*>(out), static_cast<int>(frames * frameBytes));
    return static_cast<size_t>(got) / frameBytes;
}

bool DecodeOggVorbis(const std::string& path, int deviceRate, int deviceChannels, PcmSamples& out,
                     std::string& error) {
    auto stream = SdlOggStream::Open(path, false, deviceRate, deviceChannels, error);
    if (!stream) return false;
    out.clear();
    const auto channels = static_cast<size_t>(deviceChannels);
    constexpr size_t kPieceFrames = 16 * 1024;
    for (;;) {
        size_t at = out.size();
        out.resize(at + kPieceFrames * channels);
        size_t got = stream->ReadFrames(out.data() + at, kPieceFrames);
        // Trims the piece to what arrived, so the next one starts right behind it with no silence
        // between.
        out.resize(at + got * channels);
        if (got == 0 && stream->ended()) break;
    }
    if (out.empty()) {
        error = "it holds no sound";
        return false;
    }
    out.shrink_to_fit();  // the pieces' slack would stay with the clip for the whole run
    return true;
}

}  // namespace zv
