#include "platform/resources/atlas.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace zv {

int LoadAtlas(Resources& resources, const std::string& jsonPath) {
    std::ifstream in(jsonPath);
    if (!in) {
        Log::Error("ATLAS: cannot open \"" + jsonPath + "\"");
        return -1;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
        Log::Error("ATLAS: \"" + jsonPath + "\" is not an atlas index (needs a \"sprites\" object)");
        return -1;
    }
    auto texture = std::make_shared<Texture>();
    std::filesystem::path dir = std::filesystem::path(jsonPath).parent_path();
    texture->file = (dir / j.value("texture", std::filesystem::path(jsonPath).stem().string() + ".png")).string();
    texture->width = j.value("width", 0);
    texture->height = j.value("height", 0);
    int count = 0;
    for (auto& [name, s] : j["sprites"].items()) {
        if (!s.is_object()) continue;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        sprite->region = {s.value("x", 0.f), s.value("y", 0.f), s.value("w", 0.f), s.value("h", 0.f)};
        sprite->pivot = {s.value("px", 0.5f), s.value("py", 0.5f)};
        resources.Add<Sprite>(name, sprite);
        ++count;
    }
    return count;
}

int LoadAtlasFolder(Resources& resources, const std::string& folder) {
    std::error_code ec;
    int total = 0;
    if (!std::filesystem::is_directory(folder, ec)) {
        Log::Error("ATLAS: no art folder at \"" + folder + "\"");
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        // Skeleton data sits beside the atlases; only atlas indexes are read here.
        if (entry.path().extension() == ".json" && entry.path().string().find(".skel.json") == std::string::npos)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        int n = LoadAtlas(resources, f.string());
        if (n > 0) total += n;
    }
    return total;
}

}  // namespace zv
