// Reads stored records leniently: a missing member keeps the field's default, a member
// the record does not know is ignored, and a member of the wrong kind is left at the
// default too. Nothing here throws; a text that is not JSON at all gives nullopt.
//
//   auto j = zv::ParseRecord(text, "KEY_SAVE_STAGE");
//   if (!j) return fallback;
//   zv::ReadInt(*j, "id", record.id);
//   zv::ReadArray(*j, "items", record.items, [](const nlohmann::json& e, Item& item) {...});
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zv {

using Json = nlohmann::json;

// Parses a whole record; on garbage logs one warning naming `what` and gives nullopt.
std::optional<Json> ParseRecord(std::string_view text, std::string_view what);

// Each returns true when the member was there and of a fitting kind, and only then
// changes `field`. An object is expected; anything else reads as "member missing".
bool ReadInt(const Json& j, std::string_view key, int32_t& field);
bool ReadInt64(const Json& j, std::string_view key, int64_t& field);
// Numbers beyond float range are kept at the largest float of their sign.
bool ReadFloat(const Json& j, std::string_view key, float& field);
bool ReadDouble(const Json& j, std::string_view key, double& field);
bool ReadBool(const Json& j, std::string_view key, bool& field);
bool ReadString(const Json& j, std::string_view key, std::string& field);

// The same for a value itself (an element of a list).
bool ReadInt(const Json& value, int32_t& field);
bool ReadInt64(const Json& value, int64_t& field);
bool ReadFloat(const Json& value, float& field);
bool ReadDouble(const Json& value, double& field);
bool ReadBool(const Json& value, bool& field);
bool ReadString(const Json& value, std::string& field);

// Enumerations are stored as integers; the value is taken as it is (the caller checks
// its range if it cares).
template <typename E>
requires std::is_enum_v<E>
bool ReadEnum(const Json& j, std::string_view key, E& field) {
    int64_t v = 0;
    if (!ReadInt64(j, key, v)) return false;
    field = static_cast<E>(v);
    return true;
}

// The member itself if `j` is an object holding it; nullptr otherwise.
const Json* FindMember(const Json& j, std::string_view key);

// Tells whether a record read back whole: the readers above leave a member of the wrong
// kind at its default, and a caller that must not lose a stored record asks this what the
// first such member was ("entry 2: show is a string, not a boolean").
class RecordCheck {
  public:
    // `where` is not `expected`.
    void Note(const std::string& where, const std::string& expected);
    // After a Read...(j, key, ...) that returned `read`: a member that is there but was not
    // read is noted (a missing one is fine).
    void Expect(bool read, const Json& j, const std::string& where, std::string_view key,
                const std::string& expected);
    // "" while everything read.
    const std::string& first() const { return first_; }

  private:
    std::string first_;
};

// A nested record: `read(const Json&, T&)` is called on the member when it is an object.
template <typename T, typename F>
bool ReadObject(const Json& j, std::string_view key, T& field, F&& read) {
    const Json* m = FindMember(j, key);
    if (!m || !m->is_object()) return false;
    read(*m, field);
    return true;
}

// A list: `field` is replaced by the elements for which `read(const Json&, T&)`, called
// on a default T, returns true (elements it rejects are dropped).
template <typename T, typename F>
bool ReadArray(const Json& j, std::string_view key, std::vector<T>& field, F&& read) {
    const Json* m = FindMember(j, key);
    if (!m || !m->is_array()) return false;
    std::vector<T> out;
    out.reserve(m->size());
    for (const Json& element : *m) {
        T item{};
        if (read(element, item)) out.push_back(std::move(item));
    }
    field = std::move(out);
    return true;
}

}  // namespace zv
