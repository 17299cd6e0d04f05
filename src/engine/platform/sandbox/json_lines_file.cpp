#include "platform/sandbox/json_lines_file.h"

#include <filesystem>
#include <fstream>

#include "platform/log/log.h"
#include "platform/sdk/time_text.h"

namespace zv {

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    // Texts from the game may hold broken UTF-8; replace those bytes rather than throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::error_code ec;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    if (!out) {
        if (!failing_) Log::Error("SANDBOX: cannot write to " + path_ + "; events are dropped");
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

nlohmann::ordered_json JsonLineRecord(const char* type, const std::string& name) {
    nlohmann::ordered_json j;
    Ticks now = ServiceUtcNow();
    j["time"] = IsoLocalTimeText(now, ServiceLocalOffset(now));
    j["type"] = type;
    j["name"] = name;
    return j;
}

}  // namespace zv
