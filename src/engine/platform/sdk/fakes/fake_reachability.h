// Scriptable network reachability. Words (after "fake network"): on | off (default on).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/reachability.h"

namespace zv {

class FakeReachability final : public IReachability {
  public:
    static constexpr const char* kName = "network";
    NetworkReachability Reachability() const override {
        return online ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
    }
    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const { return {{"online", online}}; }

    bool online = true;
};

}  // namespace zv
