/*
 * Reports the network as local-area or unreachable from one flag that the on and off commands set;
 * other words leave it unchanged.
 */
#include "platform/sdk/fakes/fake_reachability.h"

#include "platform/sdk/fakes/fake_words.h"

namespace zv {

bool FakeReachability::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = fake_words::AfterService(all, kName);
    if (words.size() == 1 && (words[0] == "on" || words[0] == "off")) {
        online = words[0] == "on";
        return true;
    }
    return fake_words::Fail(error, "fake network: on|off");
}

}  // namespace zv
