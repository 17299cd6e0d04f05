/*
 * Hands a PNG to the browser as a named download and remembers each offered album and file pair in
 * memory. SaveImage refuses an empty image, a name that is not plain, or a pair already offered,
 * and reports either outcome through the callback if one was given.
 */
#include "platform/web/services/web_gallery.h"

#include <emscripten.h>

#include "platform/log/log.h"
#include "platform/sdk/main_thread.h"

namespace zv {

namespace {

// The bytes as a Blob behind a link clicked once, the way a page hands a file over.
EM_JS(void, zv_offer_download, (const uint8_t* bytes, int size, const char* name, const char* type), {
    var data = HEAPU8.slice(bytes, bytes + size);
    var url = URL.createObjectURL(new Blob([data], {
        type:
            UTF8ToString(type)
    }));
    var a = document.createElement('a');
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(
        function() { URL.revokeObjectURL(url); }, 60000);
});

}  // namespace

void WebGallery::SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                           const std::string& fileName, Done done) {
    bool ok =
        IsPlainGalleryName(album) && IsPlainGalleryName(fileName) && !png.empty() && !Exists(album, fileName);
    std::string name = album + " " + fileName;
    if (ok) {
        zv_offer_download(png.data(), static_cast<int>(png.size()), name.c_str(), "image/png");
        offered_.insert(album + "/" + fileName);
        Log::Message("GALLERY: the photo is offered as the download \"" + name + "\"");
    } else {
        Log::Warning("GALLERY: cannot offer \"" + EscapeForLog(name) + "\" for download");
    }
    // Posted for a frame later rather than called here, and with copies only, so the task does not
    // refer back to this object. Success means the download was offered, not that the player kept
    // it; failure passes an empty name.
    if (done) PostAfterFrames(1, [done, ok, name] { done(ok, ok ? name : std::string()); });
}

bool WebGallery::Exists(const std::string& album, const std::string& fileName) const {
    return offered_.count(album + "/" + fileName) > 0;
}

}  // namespace zv
