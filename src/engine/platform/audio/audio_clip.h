// A sound clip: its name, length and format, and where its sound lives. Clips are
// shared: the sound table and every source playing one hold the same instance.
//
// NOTE: a device reads only the header when a clip is loaded and decodes the sound on
// its first play: start-up stays quick and unplayed music costs no memory, at the cost
// of a one-time decode when a piece first starts.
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

    // The device's decoded sound (for SDL, a Mix_Chunk); owned by the clip, so it lives
    // as long as any source or voice holds the clip.
    std::shared_ptr<void> handle;

  private:
    std::string name_;
    std::string path_;
    int64_t frames_;
    int sampleRate_;
    int channels_;
};

// Length and format of a WAV or Ogg Vorbis file, read from its headers only.
struct ClipInfo {
    int64_t frames = 0;
    int sampleRate = 0;
    int channels = 0;
};
// False (and nothing logged) when the file is missing or is neither format.
bool ReadClipInfo(const std::string& path, ClipInfo& out);

}  // namespace zv
