// Encodes RGBA pixels (top row first) as a PNG file image in memory, for the photo the
// gallery saves. Pure code over zlib, so every backend and the tests share it.
#pragma once

#include <cstdint>
#include <vector>

namespace zv {

struct Texture;

// Empty when the texture has no pixels or its size does not match them.
std::vector<uint8_t> EncodePng(const Texture& texture);

}  // namespace zv
