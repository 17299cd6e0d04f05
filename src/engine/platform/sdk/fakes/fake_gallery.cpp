/*
 * Decides at once whether an image can be saved and reports the outcome through the callback one
 * frame later. The set of "album/name" keys settles what exists, while the list of saves holds
 * only what SaveImage accepted. Commands can refuse later saves or plant a name, and State shows
 * the list without the planted names.
 */
#include "platform/sdk/fakes/fake_gallery.h"

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"

namespace zv {

using namespace fake_words;

void FakeGallery::SaveImage(const std::vector<uint8_t>& png, const std::string& album,
                            const std::string& fileName, Done done) {
    const std::string key = album + "/" + fileName;
    // A taken name is refused, not overwritten: a second save of the same album and file gives ok
    // = false and adds no record.
    bool ok = !failing && IsPlainGalleryName(album) && IsPlainGalleryName(fileName) && !png.empty() &&
              !files_.count(key);
    if (ok) {
        files_.insert(key);
        const bool signature =
            png.size() >= 8 && png[0] == 0x89 && png[1] == 'P' && png[2] == 'N' && png[3] == 'G';
        saves_.push_back({album, fileName, png.size(), signature});
    }
    std::string path = ok ? "/fake-gallery/" + key : "";
    // The lambda holds copies and does not use this, so a later command cannot alter the answer.
    if (done) PostAfterFrames(1, [done, ok, path] { done(ok, path); });
}

bool FakeGallery::Exists(const std::string& album, const std::string& fileName) const {
    return files_.count(album + "/" + fileName) > 0;
}

bool FakeGallery::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    if (words.empty())
        return Fail(error, "fake gallery: missing a command (fail, succeed, exists NAME, clear)");
    if (words[0] == "fail" && words.size() == 1) {
        failing = true;
        return true;
    }
    if (words[0] == "succeed" && words.size() == 1) {
        failing = false;
        return true;
    }
    if (words[0] == "exists" && words.size() == 2) {
        files_.insert("Zevora/" + words[1]);
        return true;
    }
    // failing keeps its value here; among these words only succeed turns it off.
    if (words[0] == "clear" && words.size() == 1) {
        saves_.clear();
        files_.clear();
        return true;
    }
    return Fail(error, "fake gallery: unknown words \"" + Join(words, 0) + "\"");
}

nlohmann::ordered_json FakeGallery::State() const {
    nlohmann::ordered_json saved = nlohmann::ordered_json::array();
    for (const auto& s : saves_)
        saved.push_back(
            {{"album", s.album}, {"file", s.fileName}, {"bytes", s.bytes}, {"png", s.pngSignature}});
    return {{"failing", failing}, {"saved", saved}};
}

}  // namespace zv
