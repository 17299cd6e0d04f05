// The photo gallery: saves an encoded PNG as a named file into a named album, asking for
// permission where the device needs it. The desktop sandbox writes into the Pictures
// folder; the fake records the saves for tests and scripts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zv {

class IGallery {
  public:
    virtual ~IGallery() = default;
    // `done` runs on the main thread with the outcome and the saved path ("" on failure).
    // File and album names are plain names: no folders, no "..". A file that already
    // exists is never overwritten: the save fails instead.
    using Done = std::function<void(bool success, const std::string& path)>;
    virtual void SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                           const std::string& fileName, Done done) = 0;
    // Whether the album already holds a file of that name (so a caller can pick a free one).
    virtual bool Exists(const std::string& album, const std::string& fileName) const = 0;
};

// True for a name that stays inside its album: not empty, no '/', '\\', NUL, and not "."
// or "..".
bool IsPlainGalleryName(const std::string& name);

}  // namespace zv
