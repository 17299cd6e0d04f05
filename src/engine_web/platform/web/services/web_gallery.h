// The browser's photo gallery: a saved photo is offered to the player as a PNG download
// (the browser's own download, named "<album> <file>"). A page cannot look into the
// player's downloads, so a name counts as taken once this visit offered it.
#pragma once

#include <set>
#include <string>

#include "platform/sdk/gallery.h"

namespace zv {

class WebGallery final : public IGallery {
  public:
    void SaveImage(const std::vector<uint8_t>& png, const std::string& album, const std::string& fileName,
                   Done done) override;
    bool Exists(const std::string& album, const std::string& fileName) const override;

  private:
    std::set<std::string> offered_;
};

}  // namespace zv
