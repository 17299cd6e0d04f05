// Streams one Ogg Vorbis file as a voice of the mixer (platform/audio/voice_mixer.h): the
// audio thread pulls each piece as it plays, decoded and converted to the device's format.
// Music thus costs a decoder and a few kilobytes instead of minutes of PCM, and every piece
// of music is still a voice like any effect (its gain, pause and stop work the same).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/voice_mixer.h"

namespace zv {

// Decodes a whole Ogg Vorbis file into device audio (S16 at the device's rate and channels),
// for effects: libvorbisfile is several times quicker at it than a general loader.
bool DecodeOggVorbis(const std::string& path, int deviceRate, int deviceChannels, PcmSamples& out,
                     std::string& error);

class SdlOggStream final : public PcmStream {
  public:
    // Opens the file for the device's rate and channel count (S16 samples); nullptr, with
    // the reason in `error`, when it is not a readable Ogg Vorbis file.
    static std::unique_ptr<SdlOggStream> Open(const std::string& path, bool loop, int deviceRate,
                                              int deviceChannels, std::string& error);
    ~SdlOggStream() override;
    SdlOggStream(const SdlOggStream&) = delete;
    SdlOggStream& operator=(const SdlOggStream&) = delete;

    // Up to `frames` frames of device audio; fewer only at the end of a sound that does not loop.
    size_t ReadFrames(int16_t* out, size_t frames) override;
    bool ended() const { return ended_; }

  private:
    struct Impl;
    SdlOggStream(std::unique_ptr<Impl> impl, bool loop);
    bool DecodeSome();
    int Read(uint8_t* out, int bytes);

    std::unique_ptr<Impl> impl_;
    bool loop_;
    bool ended_ = false;
};

}  // namespace zv
