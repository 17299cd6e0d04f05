/*
 * Builds JSON by appending to one string, with two flags deciding where commas go. Values call
 * BeforeValue first and leave needComma_ set, while Key writes its own comma and sets afterKey_ so
 * that its value follows the colon directly. One pair of flags serves every nesting depth, because
 * opening a container clears needComma_ and closing it sets it again. Doubles pass through a digit
 * search in FormatStoredFloat, and strings and keys through the escaper in AppendJsonString.
 */
#include "platform/json/json_writer.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zv {
namespace {

// Rebuilds the number as d.ddde±x and parses it again. The bits are compared rather than the
// values, so the match must be exact down to the sign of zero. A candidate that leaves the double
// range makes from_chars report an error and counts as no match. `digits` must not be empty.
bool ReadsBackAs(const std::string& digits, int exponent, bool negative, double value) {
    std::string text = negative ? "-" : "";
    text += digits[0];
    text += '.';
    text.append(digits, 1, std::string::npos);
    text += 'e' + std::to_string(exponent);
    double back = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    return ec == std::errc() && ptr == text.data() + text.size() &&
           std::bit_cast<uint64_t>(back) == std::bit_cast<uint64_t>(value);
}

// Adds one unit in the last place; on a carry out of the first digit the exponent grows.
void Increment(std::string& digits, int& exponent) {
    // Works from the right: "129" turns its 9 into 0, then its 2 into 3, giving "130".
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Only reached when all digits were 9: "99" has become "00", the inserted 1 makes "100", and
    // dropping the last digit gives "10". With the exponent raised, 9.9 becomes 1.0e1 at the same
    // digit count.
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exponent;
}

}  // namespace

std::string FormatStoredFloat(double value) {
    if (std::isnan(value)) return "0.0";
    // Replaced before formatting, since to_chars would write an infinity as a word, with no digits
    // or exponent to take apart.
    if (std::isinf(value)) value = value > 0 ? DBL_MAX : -DBL_MAX;
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest digits first, as d.ddd e±x.
    char buf[64];
    // Without a precision argument to_chars gives the shortest text that reads back exactly. That
    // is at most 24 characters for a double, so the buffer cannot run out.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars accepts a leading minus but not a plus, so "+21" has to lose its sign first.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    // Of the equally short texts that still read back, take the one farthest from zero.
    for (int guard = 0; guard < 20; ++guard) {
        // For 0.3f the shortest digits end in 896; 897 and 898 still read back as the same double
        // and 899 does not, so 898 is kept. The sign is held apart, so negative values also move
        // away from zero.
        std::string next = digits;
        int nextExp = exponent;
        Increment(next, nextExp);
        if (!ReadsBackAs(next, nextExp, negative, value)) break;
        digits = next;
        exponent = nextExp;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // The exponent form also needs a fractional part, so a single digit gets ".0": 1e21 is written
    // as "1.0e21".
    if (exponent < -6 || exponent >= 21) {
        out += digits[0];
        out += '.';
        out += digits.size() > 1 ? digits.substr(1) : "0";
        out += 'e' + std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0.";
        // For 0.0015 the digits are "15" and the exponent is -3, so two zeros go between the point
        // and the digits.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // Exponent 3 means four integer digits, so "15" is padded to "1500.0". With exponent 1,
        // "475" is split after two digits into "47.5".
        size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
            out += ".0";
        } else {
            out.append(digits, 0, intDigits);
            out += '.';
            out.append(digits, intDigits, std::string::npos);
        }
    }
    return out;
}

namespace {

// Length of the valid UTF-8 sequence starting at `p`, or 0 if it is not one.
size_t Utf8Length(const unsigned char* p, size_t left) {
    // The lead byte sets the sequence length, the first payload bits and the smallest code point
    // that needs that length. At least one byte must be readable at `p`.
    unsigned char c = p[0];
    size_t len = 0;
    uint32_t min = 0;
    uint32_t cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        len = 2, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        len = 3, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        len = 4, min = 0x10000, cp = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (left < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. The bytes C0 80, for
    // example, decode to 0, which is below the two-byte minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    size_t len = Utf8Length(p + i, n - i);
                    if (len == 0) {
                        // Only one byte is skipped, so scanning picks up again at the next good
                        // character: E2 followed by "A" gives U+FFFD and then "A".
                        out += "\xEF\xBF\xBD";
                        ++i;
                        continue;
                    }
                    out.append(reinterpret_cast<const char*>(p + i), len);
                    i += len;
                    continue;
                }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::BeforeValue() {
    // The second element of an array gets a comma here; a value after a key does not.
    if (needComma_ && !afterKey_) out_ += ',';
    afterKey_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // The closed object is itself a value in its parent, so whatever follows it there needs a
    // comma.
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    // In {"a":1,"b":2} the value 1 left needComma_ set, so the comma is written here, ahead of
    // "b".
    if (needComma_) out_ += ',';
    AppendJsonString(out_, name);
    out_ += ':';
    afterKey_ = true;
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    // Clamped before widening, because FormatStoredFloat would turn an infinity into DBL_MAX,
    // which no float can hold. NaN passes on and ends as "0.0".
    if (std::isinf(value)) value = value > 0 ? FLT_MAX : -FLT_MAX;
    return Double(static_cast<double>(value));
}

JsonWriter& JsonWriter::Double(double value) {
    BeforeValue();
    out_ += FormatStoredFloat(value);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendJsonString(out_, value);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    needComma_ = true;
    return *this;
}

void JsonWriter::Clear() {
    out_.clear();
    // Both flags must go back with the text, or the next document could start with a comma.
    needComma_ = false;
    afterKey_ = false;
}

}  // namespace zv
