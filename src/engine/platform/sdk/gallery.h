// The photo gallery: saves an encoded PNG as a named file into a named album, asking for
// permission where the device needs it. Declared for the photo capture; the desktop
// sandbox (the Pictures folder) and the fake come later.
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
    // File and album names are plain names: no folders, no "..".
    using Done = std::function<void(bool success, const std::string& path)>;
    virtual void SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                           const std::string& fileName, Done done) = 0;
};

}  // namespace zv
