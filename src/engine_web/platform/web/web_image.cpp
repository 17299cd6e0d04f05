#include "platform/web/web_image.h"

#include <emscripten.h>

#include <cstdlib>

namespace zv {

namespace {

// Jobs live in Module.zvImages until dropped; a job dropped while decoding closes its
// bitmap when the decode ends.
EM_JS(int, zv_image_start, (const char* pathPtr), {
    var path = UTF8ToString(pathPtr);
    var images = Module.zvImages || (Module.zvImages = {next : 1, jobs : {}});
    var id = images.next++;
    var job = images.jobs[id] = {state : 0, error : ""};
    var fail = function(e) {
        job.state = -1;
        job.error = String(e && e.message ? e.message : e);
    };
    try {
        var bytes = FS.readFile(path);
        var ext = path.substring(path.lastIndexOf(".") + 1).toLowerCase();
        var type = ext === "webp" ? "image/webp" : ext === "jpg" || ext === "jpeg" ? "image/jpeg" : "image/png";
        createImageBitmap(new Blob([bytes], {type : type}), {premultiplyAlpha : "none", colorSpaceConversion : "none"})
            .then(function(bitmap) {
                if (job.dropped) { bitmap.close(); return; }
                job.bitmap = bitmap;
                job.state = 1;
            }, fail);
    } catch (e) {
        fail(e.errno === 44 ? "no such file" : e);
    }
    return id;
});

// 0 decoding, 1 ready (size written), -1 failed (the reason as a malloc'd string).
EM_JS(int, zv_image_poll, (int id, int* width, int* height, char** error), {
    var job = Module.zvImages.jobs[id];
    if (!job) return -1;
    if (job.state === 1) {
        HEAP32[width >> 2] = job.bitmap.width;
        HEAP32[height >> 2] = job.bitmap.height;
    } else if (job.state === -1) {
        var n = lengthBytesUTF8(job.error) + 1;
        var p = _malloc(n);
        stringToUTF8(job.error, p, n);
        HEAP32[error >> 2] = p;
    }
    return job.state;
});

EM_JS(void, zv_image_upload, (int id), {
    var job = Module.zvImages.jobs[id];
    var gl = GLctx;
    // The bitmap's bytes as decoded: no premultiplying, no colour conversion on the way in.
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, job.bitmap);
    job.bitmap.close();
    job.bitmap = null;
});

EM_JS(void, zv_image_drop, (int id), {
    var job = Module.zvImages.jobs[id];
    if (!job) return;
    if (job.bitmap) job.bitmap.close();
    job.dropped = true;
    delete Module.zvImages.jobs[id];
});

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
