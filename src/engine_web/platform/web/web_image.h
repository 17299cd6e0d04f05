// The content's images (atlas pages and backgrounds: WebP, JPEG, PNG) decoded by the
// browser's own decoders, off the game's frame: a decode is started, polled each frame, and
// once done goes straight into a WebGL texture (no copy of its pixels in the game's memory).
// The decoder keeps the file's colours as they are: no premultiplied alpha, no colour
// management, so a page draws with the pixels the desktop's libwebp gives.
#pragma once

#include <string>

namespace zv {

class ImageDecode {
  public:
    enum class State { Pending, Ready, Failed };

    // Starts decoding the file (the content's file system); a missing or unreadable file
    // fails at once.
    explicit ImageDecode(const std::string& path);
    ~ImageDecode();
    ImageDecode(const ImageDecode&) = delete;
    ImageDecode& operator=(const ImageDecode&) = delete;

    State state();
    // Ready only: the image's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Failed only: why, for the log.
    const std::string& error() const { return error_; }
    // Ready only: fills the bound GL_TEXTURE_2D with the image (RGBA, top row first) and
    // lets the decoded copy go.
    void UploadToBoundTexture();

  private:
    int id_ = 0;
    State state_ = State::Pending;
    int width_ = 0, height_ = 0;
    std::string error_;
};

}  // namespace zv
