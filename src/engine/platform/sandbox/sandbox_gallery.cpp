/*
 * Writes PNG bytes into an album folder and tells whether a file of a given name is already there.
 * The base folder is settled once, at construction, and both operations join their path to it only
 * after the same plain-name check. A save does its file work before it returns, but every outcome,
 * refusals included, goes through one helper that posts the callback for the next frame.
 */
#include "platform/sandbox/sandbox_gallery.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/sdk/main_thread.h"

namespace zv {

namespace {

// A blank line gives an empty string; without that early return, substr would throw on npos.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

// The first usable line wins. With home /home/u, the value "$HOME/Pics/" loses its quotes, becomes
// /home/u/Pics/ and then /home/u/Pics. The value "$HOME/" shrinks to /home/u, equals home and is
// passed over.
std::string PicturesDirectory(const std::string& userDirsText, const std::string& home) {
    std::istringstream lines(userDirsText);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must start the trimmed line, so a line commented out with # does not match.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = Trim(line.substr(key.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A folder equal to the home folder means "no Pictures folder" (xdg-user-dirs' own rule).
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        // A relative value is skipped as well, and the search goes on with the following lines.
        if (!value.empty() && value.front() == '/' && value != home) return value;
    }
    return home + "/Pictures";
}

std::string DefaultPicturesDirectory() {
    const char* homeEnv = std::getenv("HOME");
    // An unset or relative HOME becomes the working directory, so the fallback is then ./Pictures.
    std::string home = homeEnv && homeEnv[0] == '/' ? homeEnv : ".";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string configDir = config && config[0] == '/' ? config : home + "/.config";
    std::ifstream in(configDir + "/user-dirs.dirs");
    std::stringstream text;
    // A missing file leaves the text empty, which leads to the fallback folder.
    if (in) text << in.rdbuf();
    return PicturesDirectory(text.str(), home);
}

SandboxGallery::SandboxGallery(std::string picturesDir)
    : picturesDir_(picturesDir.empty() ? DefaultPicturesDirectory() : std::move(picturesDir)) {}

bool SandboxGallery::Exists(const std::string& album, const std::string& fileName) const {
    if (!IsPlainGalleryName(album) || !IsPlainGalleryName(fileName)) return false;
    std::error_code ec;
    // With the error code, a failed lookup reads as "not there" instead of throwing.
    return std::filesystem::exists(picturesDir_ + "/" + album + "/" + fileName, ec);
}

void SandboxGallery::SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                               const std::string& fileName, Done done) {
    auto finish = [&done](bool ok, std::string path) {
        // The posted lambda copies `done`, since the reference held by `finish` ends with
        // SaveImage.
        if (done) PostAfterFrames(1, [done, ok, path] { done(ok, path); });
    };
    if (!IsPlainGalleryName(album) || !IsPlainGalleryName(fileName) || png.empty()) {
        Log::Warning("GALLERY: refused to save \"" + fileName + "\" into \"" + album +
                     "\" (not a plain name or no image)");
        return finish(false, "");
    }
    const std::string dir = picturesDir_ + "/" + album;
    const std::string path = dir + "/" + fileName;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Warning("GALLERY: cannot create the album " + dir + " (" + ec.message() + ")");
        return finish(false, "");
    }
    // Written whole under a private name, then linked to its name only if that is free.
    const std::string temp = dir + "/." + fileName + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        // Tested after close, because buffered bytes may fail to reach the disk only then.
        if (!out) {
            std::filesystem::remove(temp, ec);
            Log::Warning("GALLERY: cannot write " + temp);
            return finish(false, "");
        }
    }
    // link fails when the target name exists, where a rename would replace it.
    int linked = ::link(temp.c_str(), path.c_str());
    // Saved at once, as the remove below can change errno.
    int linkErrno = errno;
    std::filesystem::remove(temp, ec);
    if (linked != 0) {
        Log::Warning("GALLERY: cannot save " + path + " (" + std::strerror(linkErrno) + ")");
        return finish(false, "");
    }
    finish(true, path);
}

}  // namespace zv
