/*
 * Stands in for a real page opener: accepted addresses go into a list, script words switch failure
 * on and off or empty the list, and the state dump reports both.
 */
#include "platform/sdk/fakes/fake_url_opener.h"

#include "platform/log/log.h"
#include "platform/sdk/fakes/fake_words.h"

namespace zv {

using namespace fake_words;

bool FakeUrlOpener::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("URL: refused to open \"" + url + "\" (only http and https pages are opened)");
        return false;
    }
    // Tested after the address check, so a refused address logs the same warning in either mode.
    // Both refusals return before the list is touched.
    if (failing) {
        Log::Warning("URL: cannot open " + url + " (no opener)");
        return false;
    }
    opened.push_back(url);
    return true;
}

bool FakeUrlOpener::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    if (words.size() == 1 && words[0] == "fail") {
        failing = true;
        return true;
    }
    if (words.size() == 1 && words[0] == "succeed") {
        failing = false;
        return true;
    }
    if (words.size() == 1 && words[0] == "clear") {
        opened.clear();
        return true;
    }
    // An empty command or one with extra words also ends here, with the state unchanged.
    return Fail(error, "fake url: unknown words \"" + Join(words, 0) + "\" (fail, succeed, clear)");
}

nlohmann::ordered_json FakeUrlOpener::State() const {
    return {{"failing", failing}, {"opened", opened}};
}

}  // namespace zv
