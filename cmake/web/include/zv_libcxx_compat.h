// What emscripten 3.1.6's libc++ lacks of C++20 and the game uses: std::bit_cast and the
// floating-point std::from_chars / std::to_chars. Included ahead of every file of the web
// build (-include); the desktop's standard library has them all.
#pragma once

#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
// The constraints require equal sizes and trivially copyable types, which is what makes copying
// the raw bytes well defined.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) To
    bit_cast(const From& from)
noexcept {
    To to;
    memcpy(&to, &from, sizeof to);
    return to;
}
#endif

namespace zv_compat {

// Parses through strtod, first handling the cases where strtod accepts more than from_chars does.
// On an error `value` is left untouched: the returned pointer is `first` if nothing was parsed, or
// the end of the number if it is out of range.
template <class F>
from_chars_result parse(const char* first, const char* last, F& value, chars_format fmt) {
    // from_chars takes no leading space, no '+', and no hex prefix in these formats.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, errc::invalid_argument};
    // strtod needs a terminated string, which the range [first, last) does not promise, so up to
    // 511 characters are copied and terminated here.
    char buf[512];
    size_t n = static_cast<size_t>(last - first);
    if (n >= sizeof buf) n = sizeof buf - 1;
    memcpy(buf, first, n);
    buf[n] = 0;
    const char* digits = buf[0] == '-' ? buf + 1 : buf;
    // strtod would read "0x1F" as 31. Here it yields 0 with the pointer on the 'x', and a leading
    // minus moves that pointer one further.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = 0;
        return {first + (digits - buf) + 1, errc()};
    }
    // Fixed format takes no exponent: "1e5" is cut at the 'e', giving 1 and a pointer to the 'e'.
    if (fmt == chars_format::fixed)
        for (size_t i = 0; i < n; ++i)
            if (buf[i] == 'e' || buf[i] == 'E') {
                buf[i] = 0;
                break;
            }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise look like a new one.
    errno = 0;
    double d = strtod(buf, &end);
    if (end == buf) return {first, errc::invalid_argument};
    const char* ptr = first + (end - buf);
    // The text is parsed as a double, so a float needs its own limit: 1e39 fits a double but not a
    // float.
    if (errno == ERANGE || (is_same_v<F, float> && (d > 3.4028234663852886e38 || d < -3.4028234663852886e38)))
        return {ptr, errc::result_out_of_range};
    value = static_cast<F>(d);
    return {ptr, errc()};
}

// Shortest digits that read back as `value` (up to 17 significant digits).
inline int shortestPrecision(double value, bool isFloat) {
    char buf[64];
    // p counts the digits after the first, so 0 to 16 means 1 to 17 significant digits. For 0.25,
    // p = 0 does not read back but p = 1 ("2.5e-01") does.
    for (int p = 0; p < 17; ++p) {
        snprintf(buf, sizeof buf, "%.*e", p, value);
        double back = strtod(buf, nullptr);
        // A float is compared after narrowing, so 0.1f stops at one digit instead of spelling out
        // its widened double value.
        if (isFloat ? static_cast<float>(back) == static_cast<float>(value) : back == value) return p;
    }
    return 16;
}

// Writes no terminator. Text that does not fit leaves the buffer untouched and returns `last` with
// value_too_large.
inline to_chars_result emit(char* first, char* last, const char* text) {
    size_t n = strlen(text);
    if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
    memcpy(first, text, n);
    return {first + n, errc()};
}

inline to_chars_result format(char* first, char* last, double value, chars_format fmt, bool isFloat) {
    char buf[512];
    // NaN and the infinities leave early because their text has no exponent for the code below to
    // find.
    if (value != value) return emit(first, last, signbit(value) ? "-nan" : "nan");
    if (value == __builtin_inf()) return emit(first, last, "inf");
    if (value == -__builtin_inf()) return emit(first, last, "-inf");
    int p = shortestPrecision(value, isFloat);
    snprintf(buf, sizeof buf, "%.*e", p, value);
    int exponent = atoi(strchr(buf, 'e') + 1);
    if (fmt == chars_format::scientific) {
        // Two exponent digits at least, as printf gives.
        return emit(first, last, buf);
    }
    // The scientific digits fix the number of decimals: 0.25 has p = 1 and exponent -1, giving 2;
    // 1500 has p = 1 and exponent 3, giving 0 after clamping.
    int decimals = p - exponent > 0 ? p - exponent : 0;
    char fixed[512];
    snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
    if (fmt == chars_format::fixed) return emit(first, last, fixed);
    // The general format takes the shorter text, and fixed on a tie: 1500 gives "1500", while
    // 100000 gives "1e+05".
    return emit(first, last, strlen(fixed) <= strlen(buf) ? fixed : buf);
}

inline to_chars_result formatPrecision(char* first, char* last, double value, chars_format fmt,
                                       int precision) {
    char buf[512];
    const char* pattern = fmt == chars_format::fixed        ? "%.*f"
                          : fmt == chars_format::scientific ? "%.*e"
                                                            : "%.*g";
    snprintf(buf, sizeof buf, pattern, precision, value);
    return emit(first, last, buf);
}

}  // namespace zv_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return zv_compat::parse(first, last, value, fmt);
}
// Float needs its own overload because `value` is a reference and cannot bind to a double.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return zv_compat::parse(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return zv_compat::format(first, last, value, chars_format::general, false);
}
// Widening to double is exact, and the true flag keeps the digits to what a float needs.
inline to_chars_result to_chars(char* first, char* last, float value) {
    return zv_compat::format(first, last, value, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    return zv_compat::format(first, last, value, fmt, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
    return zv_compat::format(first, last, value, fmt, true);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
    return zv_compat::formatPrecision(first, last, value, fmt, precision);
}

}  // namespace std
#endif
