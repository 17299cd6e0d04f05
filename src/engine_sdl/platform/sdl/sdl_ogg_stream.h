// Streams one Ogg Vorbis file into an SDL_mixer channel: the channel plays a short silent
// chunk (looped) and an effect on it replaces each piece with the next decoded sound,
// converted to the device's format. Music thus costs a decoder and a few kilobytes instead
// of minutes of PCM, and every piece of music is still a channel of the one mixer (its
// volume, pause and halt work as for any effect). Decoding runs on SDL's audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

// Decodes a whole Ogg Vorbis file into device audio (S16 at the device's rate and channels),
// for effects: libvorbisfile is several times quicker at it than SDL_mixer's own loader.
bool DecodeOggVorbis(const std::string& path, int deviceRate, int deviceChannels, std::vector<uint8_t>& out,
                     std::string& error);

class SdlOggStream {
  public:
    // Opens the file for the device's rate and channel count (S16 samples); nullptr, with
    // the reason in `error`, when it is not a readable Ogg Vorbis file.
    static std::unique_ptr<SdlOggStream> Open(const std::string& path, bool loop, int deviceRate,
                                              int deviceChannels, std::string& error);
    ~SdlOggStream();
    SdlOggStream(const SdlOggStream&) = delete;
    SdlOggStream& operator=(const SdlOggStream&) = delete;

    // Writes `bytes` of device audio; after the end of a sound that does not loop, silence.
    void Fill(uint8_t* out, int bytes);
    // Writes up to `bytes` of device audio and returns how many; fewer only at the end.
    int Read(uint8_t* out, int bytes);
    bool ended() const { return ended_; }

    // Attaches the stream to a mixer channel (the channel must be free); false when
    // SDL_mixer refuses. The stream must outlive the channel's playing.
    bool PlayOn(int channel, int64_t deviceFrames);

  private:
    friend bool DecodeOggVorbis(const std::string&, int, int, std::vector<uint8_t>&, std::string&);
    struct Impl;
    SdlOggStream(std::unique_ptr<Impl> impl, bool loop);
    bool DecodeSome();

    std::unique_ptr<Impl> impl_;
    bool loop_;
    bool ended_ = false;
};

}  // namespace zv
