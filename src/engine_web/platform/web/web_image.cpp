#include "platform/web/web_image.h"

#include <cstring>

#include "platform/log/log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO_WARNINGS
#include <stb_image.h>

namespace zv {

std::shared_ptr<Texture> DecodeImageFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("RENDER: failed to load texture \"" + path + "\": " + stbi_failure_reason());
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->width = w;
    tex->height = h;
    tex->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    tex->version = 1;
    return tex;
}

}  // namespace zv
