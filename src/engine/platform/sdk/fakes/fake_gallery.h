// Scriptable gallery for tests and the automation script: keeps the saved files in memory
// and answers on the next frame, as the desktop gallery does.
// Words (after "fake gallery"):
//   fail           later saves fail (the player refused the permission)
//   succeed        later saves succeed (the default)
//   exists NAME    the album "Zevora" already holds NAME (a photo from before a reset)
//   clear          forget every saved file
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/gallery.h"

namespace zv {

struct FakeGallerySave {
    std::string album;
    std::string fileName;
    size_t bytes = 0;
    bool pngSignature = false;
};

class FakeGallery final : public IGallery {
  public:
    static constexpr const char* kName = "gallery";

    void SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName,
                   Done done) override;
    bool Exists(const std::string& album, const std::string& fileName) const override;

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;

    const std::vector<FakeGallerySave>& saves() const { return saves_; }
    bool failing = false;

  private:
    std::vector<FakeGallerySave> saves_;
    std::set<std::string> files_;  // "album/name"
};

}  // namespace zv
