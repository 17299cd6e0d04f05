#include "platform/web/web_image.h"

#include <emscripten.h>

#include <cstdlib>

namespace zv {

namespace {

// The decoder itself is the page's (Module.zvImages in web/zevora_pre.js).
// clang-format off
EM_JS(int, zv_image_start, (const char* path), { return Module.zvImages.start(UTF8ToString(path)); });
// 0 decoding, 1 ready (size written), -1 failed (the reason as a malloc'd string).
EM_JS(int, zv_image_poll, (int id, int* width, int* height, char** error), {
    return Module.zvImages.poll(id, width, height, error);
});
EM_JS(void, zv_image_upload, (int id), { Module.zvImages.upload(id); });
EM_JS(void, zv_image_drop, (int id), { Module.zvImages.drop(id); });
// clang-format on

}  // namespace

ImageDecode::ImageDecode(const std::string& path) : id_(zv_image_start(path.c_str())) {}

ImageDecode::~ImageDecode() {
    zv_image_drop(id_);
}

ImageDecode::State ImageDecode::state() {
    if (state_ != State::Pending) return state_;
    char* why = nullptr;
    int s = zv_image_poll(id_, &width_, &height_, &why);
    if (s == 1) state_ = State::Ready;
    if (s < 0) {
        state_ = State::Failed;
        error_ = why ? why : "the decode went missing";
        std::free(why);
    }
    return state_;
}

void ImageDecode::UploadToBoundTexture() {
    if (state_ == State::Ready) zv_image_upload(id_);
}

}  // namespace zv
