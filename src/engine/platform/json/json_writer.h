// Writes the game's stored records as compact JSON, byte for byte the form they have
// always had: members in the order written, no spaces or line breaks, enumerations as
// integers, and floats in the stored-float form (see FormatStoredFloat).
//
//   zv::JsonWriter w;
//   w.BeginObject().Key("id").Int(3).Key("pos").Float(1.5f).EndObject();
//   w.str();  // {"id":3,"pos":1.5}
//
// NOTE: the writer trusts its caller to nest Begin/End calls properly; it does not check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace zv {

// Shortest decimal text that reads back as the same double, always with a fractional part
// (0 -> "0.0", 47.5 -> "47.5"); exponent form only below 1e-6 or from 1e21 up
// ("1.0000000116860974e-7"). Among equally short texts the one farthest from zero wins,
// which is how the records have always been written (0.3f -> "0.30000001192092898").
// NaN has no JSON form and is written as 0.0; infinities as the largest finite double.
std::string FormatStoredFloat(double value);

// Appends `text` as a JSON string literal (quotes included). Bytes that are not valid
// UTF-8 become U+FFFD, so that a reader never rejects the whole record for them.
void AppendJsonString(std::string& out, std::string_view text);

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view name);

    JsonWriter& Int(int64_t value);
    JsonWriter& Bool(bool value);
    // A 32-bit float widened to double; infinities are kept as the largest finite float.
    JsonWriter& Float(float value);
    JsonWriter& Double(double value);
    JsonWriter& String(std::string_view value);
    JsonWriter& Null();
    template <typename E>
    requires std::is_enum_v<E> JsonWriter& Enum(E value) { return Int(static_cast<int64_t>(value)); }

    const std::string& str() const { return out_; }
    void Clear();

  private:
    void BeforeValue();

    std::string out_;
    bool needComma_ = false;
    bool afterKey_ = false;
};

}  // namespace zv
