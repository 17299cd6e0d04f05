// The content's images decoded for the browser (stb_image): the one place that knows the
// atlas page files' format, so a new page format changes only this function.
#pragma once

#include <memory>
#include <string>

#include "platform/resources/sprite.h"

namespace zv {

// RGBA pixels, top row first; null (logged) when the file is missing or not an image.
std::shared_ptr<Texture> DecodeImageFile(const std::string& path);

}  // namespace zv
