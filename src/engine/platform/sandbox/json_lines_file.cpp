#include "platform/sandbox/json_lines_file.h"

#include <unistd.h>

#include <filesystem>

#include "platform/io/regular_file.h"
#include "platform/log/log.h"
#include "platform/sdk/time_text.h"

namespace zv {

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
    // Texts from the game may hold broken UTF-8; replace those bytes rather than throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::error_code ec;
    std::filesystem::path p(path_);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Only a regular file, never through a final symlink and never waiting on a FIFO: a
    // data folder another user can write must not let them redirect the game's writes.
    std::string why;
    int fd = OpenRegularFileForAppend(path_, &why);
    bool written = fd >= 0 && WriteAll(fd, line + '\n');
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) {
        if (!failing_)
            Log::Error("SANDBOX: cannot write to " + (why.empty() ? path_ : why) + "; events are dropped");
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
