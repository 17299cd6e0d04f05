// The photo's and the screenshots' PNG files in the browser build: stb_image_write in place
// of the desktop's zlib encoder (platform/image/png_encoder.cpp), same contract.
#include <cstring>

#include "platform/image/png_encoder.h"
#include "platform/resources/sprite.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace zv {

std::vector<uint8_t> EncodePng(const Texture& texture) {
    std::vector<uint8_t> out;
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<size_t>(texture.width) * texture.height * 4)
        return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        const auto* p = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    if (!stbi_write_png_to_func(append, &out, texture.width, texture.height, 4, texture.pixels.data(),
                                texture.width * 4))
        out.clear();
    return out;
}

}  // namespace zv
