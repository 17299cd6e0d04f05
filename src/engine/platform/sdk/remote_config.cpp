/*
 * Turns the server's JSON text into typed values and reads each one back as an integer, boolean,
 * double or string. Parsing first rewrites numbers too large for a double as marked strings, lets
 * the JSON library read the result, then turns the marks into infinities while filling the map.
 * The typed reads never fail: each visits the stored alternative and falls back to zero, false or
 * empty text. Long and double reads share one number parser for strings, so both accept the same
 * spellings.
 */
#include "platform/sdk/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log/log.h"
#include "platform/sdk/time_text.h"

namespace zv {

namespace {

// Text of blanks only ends with b equal to e and gives "". The casts matter because isspace is
// undefined for negative char values.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Truncates toward zero; out-of-range values saturate, NaN reads 0.
int64_t TruncateDouble(double d) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    constexpr double kMax = 9223372036854775807.0;  // rounds to 2^63
    // 2^63 itself does not fit in 64 signed bits, so the test includes equality; casting it would
    // be undefined.
    if (d >= kMax) return std::numeric_limits<int64_t>::max();
    if (d <= -kMax) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// A whole string as a number: integer first, then floating point. Empty on failure.
std::optional<RemoteValue::Data> ParseNumber(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars accepts a leading minus but not a plus.
    if (*first == '+') ++first;
    int64_t i = 0;
    auto [pi, ei] = std::from_chars(first, last, i);
    // The whole text must be used up: "12.5" stops at the dot here and is read as a double below.
    // Trying integers first keeps values above 2^53 exact.
    if (ei == std::errc() && pi == last) return RemoteValue::Data(i);
    double d = 0;
    auto [pd, ed] = std::from_chars(first, last, d);
    if (ed == std::errc() && pd == last) return RemoteValue::Data(d);
    // Integers beyond 64 bits come back as out of range; read them as doubles (saturating).
    if (ed == std::errc::result_out_of_range && pd == last)
        return RemoteValue::Data(first[0] == '-' ? -HUGE_VAL : HUGE_VAL);
    return std::nullopt;
}

// How many left-out keys the warning names; with seven left out, five are named and "..." follows.
constexpr size_t kNamedLeftOut = 5;

// The JSON library refuses a whole text for one number beyond double range (1e400).
// Such numbers are turned into marked strings first, read back below as infinities, so
// the other values still apply and the setting's own range check refuses that one.
const std::string kOverflowMark = std::string(1, '\0') + "overflow";

std::string MarkOverflowingNumbers(const std::string& text, bool* marked) {
    std::string out;
    size_t copied = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and digits inside
            // strings stay untouched.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !(c >= '0' && c <= '9')) continue;
        // Takes every character a number could contain without checking the grammar. A malformed
        // run such as 1-2 is left as it is, for the JSON parser to judge.
        size_t end = i + 1;
        while (end < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' || text[end] == 'e' ||
                text[end] == 'E' || text[end] == '+' || text[end] == '-'))
            ++end;
        const std::string token = text.substr(i, end - i);
        char* stop = nullptr;
        const double v = std::strtod(token.c_str(), &stop);
        // strtod gives an infinity on overflow. It must also have used the whole token, or the run
        // was not one number.
        if (stop == token.c_str() + token.size() && std::isinf(v)) {
            out.append(text, copied, i - copied);
            out += "\"\\u0000overflow" + std::string(v < 0 ? "-" : "+") + token + "\"";
            copied = end;
            *marked = true;
        }
        // The loop's own increment then lands on the first character after the token.
        i = end - 1;
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

// A value marked above: the infinity the server's number stands for.
std::optional<RemoteValue> OverflowedValue(const std::string& s) {
    // Asks for the mark, a sign and at least one more character, so the sign can be read right
    // after the mark.
    if (s.size() <= kOverflowMark.size() + 1 || s.compare(0, kOverflowMark.size(), kOverflowMark) != 0)
        return std::nullopt;
    return RemoteValue(s[kOverflowMark.size()] == '-' ? -HUGE_VAL : HUGE_VAL);
}

}  // namespace

// A string goes through ParseNumber first: " 12.9 " becomes the double 12.9 and then 12, while
// "true" is no number and gives 0.
int64_t RemoteValue::LongValue() const {
    struct Visit {
        int64_t operator()(std::monostate) const { return 0; }
        int64_t operator()(bool b) const { return b ? 1 : 0; }
        int64_t operator()(int64_t i) const { return i; }
        int64_t operator()(double d) const { return TruncateDouble(d); }
        int64_t operator()(const std::string& s) const {
            auto n = ParseNumber(s);
            if (!n) return 0;
            if (auto* i = std::get_if<int64_t>(&*n)) return *i;
            // ParseNumber yields only an integer or a double, so this get cannot throw.
            return TruncateDouble(std::get<double>(*n));
        }
    };
    return std::visit(Visit{}, data_);
}

// Strings are matched against four words and not parsed as numbers: the number 2 is true, the
// string "2" is false.
bool RemoteValue::BooleanValue() const {
    struct Visit {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(int64_t i) const { return i != 0; }
        // NaN differs from 0, so it has to be excluded by name.
        bool operator()(double d) const { return d != 0 && !std::isnan(d); }
        bool operator()(const std::string& s) const {
            std::string t = Lower(Trim(s));
            return t == "true" || t == "1" || t == "yes" || t == "on";
        }
    };
    return std::visit(Visit{}, data_);
}

double RemoteValue::DoubleValue() const {
    struct Visit {
        double operator()(std::monostate) const { return 0; }
        double operator()(bool b) const { return b ? 1 : 0; }
        // Integers beyond 2^53 may be rounded to the nearest double.
        double operator()(int64_t i) const { return static_cast<double>(i); }
        double operator()(double d) const { return d; }
        double operator()(const std::string& s) const {
            auto n = ParseNumber(s);
            if (!n) return 0;
            if (auto* i = std::get_if<int64_t>(&*n)) return static_cast<double>(*i);
            return std::get<double>(*n);
        }
    };
    return std::visit(Visit{}, data_);
}

std::string RemoteValue::StringValue() const {
    struct Visit {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            // JSON has no word for these (it would write null).
            if (std::isnan(d)) return "nan";
            if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
            // The JSON writer keeps a double recognisable: 3.0 gives "3.0", where the integer 3
            // gives "3".
            return nlohmann::json(d).dump();
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visit{}, data_);
}

// Values are gathered in a local map and moved to `out` at the end, so a refused text leaves `out`
// as it was and a good one replaces it whole.
bool ParseRemoteValues(const std::string& jsonText, RemoteValues* out, std::string* error,
                       std::string* warning) {
    bool marked = false;
    const std::string text = MarkOverflowingNumbers(jsonText, &marked);
    // With exceptions off, bad text gives a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object of key to value";
        return false;
    }
    RemoteValues values;
    size_t leftOut = 0;
    std::string named;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_boolean()) {
            values[it.key()] = RemoteValue(v.get<bool>());
        } else if (v.is_number_integer() && !v.is_number_unsigned()) {
            // The library counts unsigned numbers as integers too and parses non-negative ones as
            // unsigned, so this branch gets the negative ones.
            values[it.key()] = RemoteValue(v.get<int64_t>());
        } else if (v.is_number_unsigned()) {
            // Up to 2^63 - 1 the value stays an exact integer. 9223372036854775808 becomes a
            // double, which LongValue then saturates.
            uint64_t u = v.get<uint64_t>();
            values[it.key()] = u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                   ? RemoteValue(static_cast<int64_t>(u))
                                   : RemoteValue(static_cast<double>(u));
        } else if (v.is_number_float()) {
            values[it.key()] = RemoteValue(v.get<double>());
        } else if (v.is_string()) {
            const std::string& str = v.get_ref<const std::string&>();
            // Marks are looked for only when this text had a number replaced; otherwise strings
            // pass through unchanged.
            auto overflowed = marked ? OverflowedValue(str) : std::nullopt;
            values[it.key()] = overflowed ? *overflowed : RemoteValue(str);
        } else {
            // However many there are, one line names the first few.
            if (++leftOut <= kNamedLeftOut)
                named += std::string(named.empty() ? "" : ", ") + "\"" + EscapeForLog(it.key(), 60) + "\" (" +
                         v.type_name() + ")";
        }
    }
    if (leftOut > 0) {
        std::string text = "REMOTE CONFIG: " + std::to_string(leftOut) +
                           (leftOut == 1 ? " value is" : " values are") +
                           " not a number, boolean or string and left out: " + named +
                           (leftOut > kNamedLeftOut ? ", ..." : "");
        if (warning)
            *warning = std::move(text);
        else
            Log::Warning(text);
    }
    *out = std::move(values);
    return true;
}

const char* FetchStatusName(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            return "Pending";
        case FetchStatus::NoFetchYet:
            return "NoFetchYet";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

std::string RemoteConfigInfo::LastFetchTimeText() const {
    return lastFetchTime == 0 ? std::string() : UtcTimeText(lastFetchTime);
}

}  // namespace zv
