// A sound clip: its name, length and format, and where its sound lives. Clips are
// shared: the sound table and every source playing one hold the same instance.
//
// NOTE: a device reads the header when a clip is loaded; how it then gets the sound is its
// own choice (the SDL device decodes short clips at once and streams music from the file,
// so unplayed music costs no memory and no piece waits for a whole decode).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zv {

class AudioClip {
  public:
    AudioClip(std::string name, int64_t frames, int sampleRate, int channels, std::string path = "")
        : name_(std::move(name)),
          path_(std::move(path)),
          frames_(frames),
          sampleRate_(sampleRate),
          channels_(channels) {}

    const std::string& name() const { return name_; }
    // The file it was loaded from (empty for clips made in memory).
    const std::string& path() const { return path_; }
    int64_t frames() const { return frames_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Seconds.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

    // The device's sound for the clip (for SDL, its decoded samples or the mark that it
    // streams); owned by the clip, so it lives as long as any source or voice holds the clip.
    std::shared_ptr<void> handle;

  private:
    std::string name_;
    std::string path_;
    int64_t frames_;
    int sampleRate_;
    int channels_;
};

enum class ClipFormat { Wav, OggVorbis };

// Length and format of a WAV or Ogg Vorbis file, read from its headers only.
struct ClipInfo {
    ClipFormat format = ClipFormat::Wav;
    int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
};
// False (and nothing logged) when the file is missing or is neither format.
bool ReadClipInfo(const std::string& path, ClipInfo& out);

}  // namespace zv
