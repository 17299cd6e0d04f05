/*
 * Reads typed values out of parsed JSON without throwing on bad text or mismatched types.
 * ParseRecord gives the document, the keyed readers look a member up with FindMember and pass it
 * to the reader for its type, and RecordCheck keeps the first mismatch as a message. A reader that
 * returns false leaves its field untouched, so a default set beforehand survives.
 */
#include "platform/json/json_reader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/log/log.h"

namespace zv {

// Any valid JSON passes, not just objects; in a number or an array FindMember then finds no
// members.
std::optional<Json> ParseRecord(std::string_view text, std::string_view what) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        Log::Warning("JSON: unreadable record " + std::string(what) + "; it reads as empty");
        return std::nullopt;
    }
    return j;
}

// The pointer leads into `j` itself, so it must not be used after `j` is changed or destroyed.
const Json* FindMember(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

bool ReadInt64(const Json& v, int64_t& field) {
    // Tested before the signed case because is_number_integer is true for unsigned values too, and
    // one above the int64 maximum would come out negative there.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        field = static_cast<int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        field = v.get<int64_t>();
        return true;
    }
    // 3.0 is still 3; 3.5 is not an integer.
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The limits are -2^63, which fits, and 2^63, which does not, hence < on one side and >=
        // on the other. Casting a double outside them would be undefined.
        if (std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) return false;
        field = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

bool ReadInt(const Json& v, int32_t& field) {
    int64_t wide = 0;
    if (!ReadInt64(v, wide)) return false;
    // 3000000000 fits in 64 bits but not in 32, so it is refused rather than wrapped.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    field = static_cast<int32_t>(wide);
    return true;
}

bool ReadDouble(const Json& v, double& field) {
    if (!v.is_number()) return false;
    field = v.get<double>();
    return true;
}

bool ReadFloat(const Json& v, float& field) {
    double d = 0;
    if (!ReadDouble(v, d)) return false;
    // Too large a value is clamped, not refused: 1e39 reads as FLT_MAX.
    if (d > FLT_MAX) d = FLT_MAX;
    if (d < -FLT_MAX) d = -FLT_MAX;
    field = static_cast<float>(d);
    return true;
}

bool ReadBool(const Json& v, bool& field) {
    if (!v.is_boolean()) return false;
    field = v.get<bool>();
    return true;
}

bool ReadString(const Json& v, std::string& field) {
    if (!v.is_string()) return false;
    field = v.get_ref<const std::string&>();
    return true;
}

// In the keyed forms false means either a missing member or one that does not fit; Expect tells
// the two apart.
bool ReadInt64(const Json& j, std::string_view key, int64_t& field) {
    const Json* m = FindMember(j, key);
    return m && ReadInt64(*m, field);
}
bool ReadInt(const Json& j, std::string_view key, int32_t& field) {
    const Json* m = FindMember(j, key);
    return m && ReadInt(*m, field);
}
bool ReadDouble(const Json& j, std::string_view key, double& field) {
    const Json* m = FindMember(j, key);
    return m && ReadDouble(*m, field);
}
bool ReadFloat(const Json& j, std::string_view key, float& field) {
    const Json* m = FindMember(j, key);
    return m && ReadFloat(*m, field);
}
bool ReadBool(const Json& j, std::string_view key, bool& field) {
    const Json* m = FindMember(j, key);
    return m && ReadBool(*m, field);
}
bool ReadString(const Json& j, std::string_view key, std::string& field) {
    const Json* m = FindMember(j, key);
    return m && ReadString(*m, field);
}

void RecordCheck::Note(const std::string& where, const std::string& expected) {
    if (first_.empty()) first_ = where + " is not " + expected;
}

// Called with a reader's result. A missing member is no mismatch and leaves no note. With key
// "hp", an array value and "an integer" expected, the message ends "hp is an array, not an
// integer"; 3.5 there gives "a number that does not fit".
void RecordCheck::Expect(bool read, const Json& j, const std::string& where, std::string_view key,
                         const std::string& expected) {
    if (read || !first_.empty()) return;
    const Json* m = FindMember(j, key);
    if (!m) return;
    std::string found = m->is_number() ? "a number that does not fit" : m->type_name();
    // Null takes no article, and the number text already has its own.
    if (!m->is_number() && !m->is_null()) found = (found[0] == 'a' || found[0] == 'o' ? "an " : "a ") + found;
    first_ = where + ": " + std::string(key) + " is " + found + ", not " + expected;
}

}  // namespace zv
