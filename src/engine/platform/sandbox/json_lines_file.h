// Appends one JSON record (members in the order they were set) per line to a file in the data directory: the
// desktop's stand-in for a service that sends events away. A player (or a test) reads the file afterwards.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zv {

class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::string path) : path_(std::move(path)) {}

    // Appends the record and flushes it. The file is opened only if it is a regular file
    // (not through a final symlink, never blocking on a FIFO). A failure logs one line (and
    // again only after a write has worked in between); the record is dropped.
    bool Append(const nlohmann::ordered_json& record);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool failing_ = false;
};

// The start of every line: {"time": local time with its offset, "type": ..., "name": ...}.
nlohmann::ordered_json JsonLineRecord(const char* type, const std::string& name);

}  // namespace zv
