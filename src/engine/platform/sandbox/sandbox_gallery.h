// The desktop's photo gallery: an album is a folder of the player's Pictures folder
// (`$(xdg-user-dir PICTURES)/<album>`, else `~/Pictures/<album>`), created on the first
// save. A file is written under a temporary name and linked into place only if its name is
// still free, so an existing photo is never overwritten.
#pragma once

#include <string>

#include "platform/sdk/gallery.h"

namespace zv {

class SandboxGallery final : public IGallery {
  public:
    // `picturesDir` empty: the player's Pictures folder (DefaultPicturesDirectory).
    explicit SandboxGallery(std::string picturesDir = {});

    void SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName,
                   Done done) override;
    bool Exists(const std::string& album, const std::string& fileName) const override;

    const std::string& picturesDir() const { return picturesDir_; }

  private:
    std::string picturesDir_;
};

// The Pictures folder named by the user-dirs file (the text of
// `$XDG_CONFIG_HOME/user-dirs.dirs`, its line XDG_PICTURES_DIR="$HOME/..." or an absolute
// path), else `<home>/Pictures`.
std::string PicturesDirectory(const std::string& userDirsText, const std::string& home);
// The same read from this machine's environment and files.
std::string DefaultPicturesDirectory();

}  // namespace zv
