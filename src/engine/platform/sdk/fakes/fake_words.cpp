/*
 * Takes script commands apart for the fakes and builds their error replies.
 */
#include "platform/sdk/fakes/fake_words.h"

#include <charconv>

namespace zv::fake_words {

std::vector<std::string> AfterService(const std::vector<std::string>& words, const std::string& service) {
    size_t i = 0;
    if (i < words.size() && words[i] == "fake") ++i;
    // The index moves only past a match, so "fake url fail" and plain "fail" both leave "fail".
    if (i < words.size() && words[i] == service) ++i;
    return {words.begin() + static_cast<long>(i), words.end()};
}

std::string Join(const std::vector<std::string>& words, size_t first) {
    std::string text;
    for (size_t i = first; i < words.size(); ++i) {
        if (i > first) text += ' ';
        text += words[i];
    }
    return text;
}

bool ParseInt(const std::string& word, int* out) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Parsing stops at the first unusable character, so "12x" ends early and is refused. `out` is
    // written only on success.
    if (ec != std::errc() || end != word.data() + word.size()) return false;
    *out = value;
    return true;
}

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace zv::fake_words
