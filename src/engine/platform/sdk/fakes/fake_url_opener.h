// Scriptable page opener for tests and the automation script: records every address.
// Words (after "fake url"):
//   fail       later openings fail (no browser)
//   succeed    later openings succeed (the default)
//   clear      forget the opened addresses
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/url_opener.h"

namespace zv {

class FakeUrlOpener final : public IUrlOpener {
  public:
    static constexpr const char* kName = "url";

    // Refuses what the desktop opener refuses, so a test sees the same answer.
    bool OpenUrl(const std::string& url) override;

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;

    std::vector<std::string> opened;
    bool failing = false;
};

}  // namespace zv
