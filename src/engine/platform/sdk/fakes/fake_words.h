// Small helpers shared by the fakes' script commands.
#pragma once

#include <string>
#include <vector>

namespace zv::fake_words {

// The words after "fake SERVICE"; both leading words are optional.
std::vector<std::string> AfterService(const std::vector<std::string>& words, const std::string& service);
// Words from `first` on, joined by single spaces.
std::string Join(const std::vector<std::string>& words, size_t first);
bool ParseInt(const std::string& word, int* out);
// Sets `error` (if given) and returns false.
bool Fail(std::string* error, const std::string& text);

}  // namespace zv::fake_words
