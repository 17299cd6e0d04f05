/*
 * Reads atlas indexes and registers a sprite for each valid entry, with all sprites of one index
 * sharing a single texture object. Only the JSON is read here: the texture gets a path, a size and
 * flags, and its pixels are left to the renderer. A fault in the index as a whole ends that atlas
 * with -1, while a fault in one sprite costs only that sprite. The folder loader runs the same
 * path for each index in name order and sums the counts.
 */
#include "platform/resources/atlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/io/regular_file.h"
#include "platform/log/log.h"

namespace zv {

namespace {

// Atlas pages are at most 4096 pixels a side; a little room beyond that, nothing more (a
// sprite 1e30 wide stalls the draw).
constexpr double kMaxPixels = 65536;
constexpr double kMaxPivot = 100;

// The replace handler swaps invalid UTF-8 for a substitute character, where the default one would
// throw while the log message is being built.
std::string shown(const nlohmann::json& v) {
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A number member within [lo, hi], or `def` when missing; false (and `error` set) when it is
// of another kind or out of range.
bool readNumber(const nlohmann::json& obj, const char* key, double lo, double hi, double def, double& out,
                std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        out = def;
        return true;
    }
    if (!it->is_number()) {
        error = "\"" + std::string(key) + "\" must be a number (is " + shown(*it) + ")";
        return false;
    }
    double v = it->get<double>();
    // NaN compares false against both bounds, so the finite check has to be there to catch it.
    if (!std::isfinite(v) || v < lo || v > hi) {
        error = "\"" + std::string(key) +
                "\" is out of range: " + (std::isfinite(v) ? shown(*it) : "not a finite number");
        return false;
    }
    out = v;
    return true;
}

int loadAtlas(Resources& resources, const std::string& jsonPath) {
    std::string text, why;
    if (!ReadRegularFile(jsonPath, text, &why)) {
        Log::Error("ATLAS: cannot open \"" + jsonPath + "\": " + why);
        return -1;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test handles together with a wrong shape.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        Log::Error("ATLAS: \"" + jsonPath + "\" is not an atlas index (needs a \"sprites\" object)");
        return -1;
    }
    std::filesystem::path dir = std::filesystem::path(jsonPath).parent_path();
    // The page name used when the index gives none: "art/ui.json" leads to "ui.png", joined to the
    // index's own folder below as "art/ui.png".
    std::string textureFile = std::filesystem::path(jsonPath).stem().string() + ".png";
    if (auto it = j.find("texture"); it != j.end()) {
        if (!it->is_string()) {
            Log::Error("ATLAS: \"" + jsonPath + "\": \"texture\" must be a file name (is " + shown(*it) +
                       ")");
            return -1;
        }
        textureFile = it->get<std::string>();
    }
    double width = 0, height = 0;
    std::string error;
    // A missing size is accepted and stays 0, and a fractional one is cut to whole pixels by the
    // casts below.
    if (!readNumber(j, "width", 0, kMaxPixels, 0, width, error) ||
        !readNumber(j, "height", 0, kMaxPixels, 0, height, error)) {
        Log::Error("ATLAS: \"" + jsonPath + "\": " + error);
        return -1;
    }
    auto texture = std::make_shared<Texture>();
    texture->file = (dir / textureFile).string();
    texture->width = static_cast<int>(width);
    texture->height = static_cast<int>(height);
    if (auto it = j.find("group"); it != j.end()) {
        if (it->is_string())
            texture->group = it->get<std::string>();
        else  // the page still draws, loaded when first used
            Log::Error("ATLAS: \"" + jsonPath + "\": \"group\" must be a name (is " + shown(*it) + ")");
    }
    // A value of the wrong kind is logged and leaves the flag false, so the page is treated as
    // having transparency and the atlas still loads.
    if (auto it = j.find("opaque"); it != j.end()) {
        if (it->is_boolean())
            texture->opaque = it->get<bool>();
        else
            Log::Error("ATLAS: \"" + jsonPath + "\": \"opaque\" must be true or false (is " + shown(*it) +
                       ")");
    }
    int count = 0;
    for (auto& [name, s] : j["sprites"].items()) {
        double x = 0, y = 0, w = 0, h = 0, px = 0.5, py = 0.5;
        if (!s.is_object()) {
            // The error text doubles as the failure flag for the entry. The chain of reads stops
            // at the first bad member, so the message names that one.
            error = "not an object";
        } else if (readNumber(s, "x", 0, kMaxPixels, 0, x, error) &&
                   readNumber(s, "y", 0, kMaxPixels, 0, y, error) &&
                   readNumber(s, "w", 0, kMaxPixels, 0, w, error) &&
                   readNumber(s, "h", 0, kMaxPixels, 0, h, error) &&
                   readNumber(s, "px", -kMaxPivot, kMaxPivot, 0.5, px, error) &&
                   readNumber(s, "py", -kMaxPivot, kMaxPivot, 0.5, py, error)) {
            error.clear();
        }
        if (!error.empty()) {
            // Left out: whatever asks for it gets the placeholder.
            Log::Error("ATLAS: \"" + jsonPath + "\": sprite \"" + name + "\" " + error + " - skipped");
            // Must be emptied before moving on, or the text would still be set when the next entry
            // is checked.
            error.clear();
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        sprite->region = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                          static_cast<float>(h)};
        sprite->pivot = {static_cast<float>(px), static_cast<float>(py)};
        // Add replaces an entry already registered under this name, so the atlas loaded last wins.
        // The count goes up all the same: two atlases that both hold one name report two sprites
        // for one entry.
        resources.Add<Sprite>(name, sprite);
        ++count;
    }
    // A page without a group is not listed, so prefetching by group never reaches it and it loads
    // by other requests or on first use.
    if (!texture->group.empty()) resources.textureGroups[texture->group].push_back(texture);
    return count;
}

}  // namespace

int LoadAtlas(Resources& resources, const std::string& jsonPath) {
    // Whatever shape the index has, a broken one is reported, never thrown.
    try {
        return loadAtlas(resources, jsonPath);
    } catch (const std::exception& e) {
        Log::Error("ATLAS: \"" + jsonPath + "\" is not an atlas index: " + e.what());
        return -1;
    }
}

int LoadAtlasFolder(Resources& resources, const std::string& folder) {
    std::error_code ec;
    int total = 0;
    // Given an error code, the check answers false for a path it cannot look up instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("ATLAS: no art folder at \"" + folder + "\"");
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        // Skeleton data sits beside the atlases; only atlas indexes are read here.
        if (entry.path().extension() == ".json" &&
            entry.path().string().find(".skel.json") == std::string::npos)
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which atlas wins a shared sprite name and the
    // order of the pages within a group.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        int n = LoadAtlas(resources, f.string());
        // A failed atlas returns -1, which must not lower the sum: results of 12, -1 and 5 give
        // 17.
        if (n > 0) total += n;
    }
    return total;
}

}  // namespace zv
