/*
 * Turns the text of an automation script into a list of commands, each with a verb, its arguments
 * and its line number, or into one error message. Text goes line by line through comment
 * stripping, word splitting and a check of the verb's arguments, and nothing is executed here.
 * Checking converts numbers only to test them, so the commands still carry their arguments as text
 * and whoever runs them has to convert again. The first bad line ends the parse and empties the
 * list, so a script is accepted whole or not at all.
 */
#include "app/automation/script.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "content/event_calendar.h"

namespace zevora {

// The whole text must be one finite number. from_chars ignores the locale and skips no leading
// space or plus sign, so "1.5" and "1e3" pass while "", "+1" and "2s" fail.
std::optional<double> ParseNumber(const std::string& text) {
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", hence the isfinite test; the end pointer test
    // refuses trailing characters.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Splits at the first 'x', so "720x960" gives 720 and 960. In "720x960x2" the second part is
// "960x2", which fails as a whole number.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    WindowSize s;
    auto whole = [](const std::string& t, int& out) {
        auto res = std::from_chars(t.data(), t.data() + t.size(), out);
        return !t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size();
    };
    if (!whole(text.substr(0, x), s.width) || !whole(text.substr(x + 1), s.height)) return std::nullopt;
    // Both sides must lie within 64 to 8192; this also refuses zero and negative sizes, which
    // parse as integers.
    if (s.width < 64 || s.height < 64 || s.width > 8192 || s.height > 8192) return std::nullopt;
    return s;
}

namespace {

// Beyond these a number is a typo, and would overflow the clock or run for days.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxWaitSeconds = 86400;        // a day of game time
constexpr long long kMaxFrames = 5184000;        // a day at 60 frames a second
// 100 years × 365.25 days × 86400 seconds.
constexpr double kMaxClockAdvance = 3155760000;  // a hundred years

// '\r' counts as space so that lines ending in CRLF leave no stray character on the last word.
// '\n' is not needed, since getline has already removed it.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Words split at spaces and tabs, with where each starts in the line.
struct Words {
    std::vector<std::string> words;
    // Parallel to words: starts[i] is the offset of words[i] in the line that was split.
    std::vector<size_t> starts;
};

Words splitWords(const std::string& line) {
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        // Trailing spaces end here, otherwise an empty word would be added.
        if (i >= line.size()) break;
        size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        out.words.push_back(line.substr(start, i - start));
        out.starts.push_back(start);
    }
    return out;
}

// A whole number within [lo, hi].
bool isInt(const std::string& s, long long lo = std::numeric_limits<long long>::min(),
           long long hi = std::numeric_limits<long long>::max()) {
    // Text too large for long long makes from_chars report an error, so it is refused and not
    // wrapped.
    long long v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && v >= lo && v <= hi;
}

// Checks one command's arguments; returns the problem, or "" when fine.
std::string check(const ScriptCommand& c) {
    const auto& a = c.args;
    // A number within [lo, hi].
    auto number = [&](size_t i, double lo = -kMaxCoordinate, double hi = kMaxCoordinate) {
        // A missing argument counts as a bad number, so callers may ask for an index without
        // checking the size first.
        if (i >= a.size()) return false;
        auto v = ParseNumber(a[i]);
        return v && *v >= lo && *v <= hi;
    };
    // One word is taken as a target without checking that it exists; two words must both be
    // coordinates, so a name containing a space is refused.
    auto targetOrPoint = [&]() -> std::string {
        if (a.size() == 1) return "";
        if (a.size() == 2 && number(0) && number(1)) return "";
        return "\"" + c.verb + "\" needs an object name or path, or X Y (at most 1000000 either way)";
    };
    if (c.verb == "wait")
        return a.size() == 1 && number(0, 0, kMaxWaitSeconds) ? "" : "\"wait\" needs SECONDS (0 to 86400)";
    if (c.verb == "frames")
        return a.size() == 1 && isInt(a[0], 0, kMaxFrames)
                   ? ""
                   : "\"frames\" needs a whole number N (0 to 5184000)";
    if (c.verb == "bench")
        return a.size() == 2 && !a[0].empty() && isInt(a[1], 1, kMaxFrames)
                   ? ""
                   : "\"bench\" needs NAME and a whole number of frames N (1 to 5184000)";
    if (c.verb == "tap" || c.verb == "press") return targetOrPoint();
    if (c.verb == "move")
        return a.size() == 2 && number(0) && number(1) ? ""
                                                       : "\"move\" needs X Y (at most 1000000 either way)";
    if (c.verb == "release" || c.verb == "quit")
        return a.empty() ? "" : "\"" + c.verb + "\" takes no arguments";
    // The seconds may be negative, moving the wall clock back.
    if (c.verb == "restart")
        return a.empty() || (a.size() == 1 && number(0, -kMaxClockAdvance, kMaxClockAdvance))
                   ? ""
                   : "\"restart\" takes nothing, or the SECONDS the wall clock moves while the game is "
                     "closed";
    if (c.verb == "pref") {
        if (a.empty()) return "\"pref\" needs set, delete or save";
        if (a[0] == "save") return a.size() == 1 ? "" : "\"pref save\" takes no arguments";
        if (a[0] == "delete") return a.size() == 2 ? "" : "\"pref delete\" needs KEY";
        if (a[0] == "set") {
            // Guards the reads of a[2] and a[3] below, and means a string value needs at least one
            // word.
            if (a.size() < 4) return "\"pref set\" needs KEY int|float|string VALUE";
            if (a[2] == "int")
                return a.size() == 4 && isInt(a[3], std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max())
                           ? ""
                           : "\"pref set\": not an int (-2147483648 to 2147483647): " + a[3];
            if (a[2] == "float")
                return a.size() == 4 && number(3, -FLT_MAX, FLT_MAX) ? ""
                                                                     : "\"pref set\": not a float: " + a[3];
            // ParseScript has already joined the value into a[3], and any text is valid.
            if (a[2] == "string") return "";
            return "\"pref set\": unknown type \"" + a[2] + "\" (int, float or string)";
        }
        return "\"pref\": unknown word \"" + a[0] + "\"";
    }
    if (c.verb == "dump") {
        if (a.size() == 1 && (a[0] == "prefs" || a[0] == "ui" || a[0] == "state")) return "";
        return "\"dump\" needs prefs, ui or state";
    }
    if (c.verb == "screenshot") return a.size() == 1 ? "" : "\"screenshot\" needs FILE";
    if (c.verb == "clock") {
        if (a.size() == 2 && a[0] == "set")
            return ParseCalendarTime(a[1]) ? "" : "\"clock set\": not a time: " + a[1];
        if (a.size() == 2 && a[0] == "advance")
            return number(1, -kMaxClockAdvance, kMaxClockAdvance)
                       ? ""
                       : "\"clock advance\" needs SECONDS (at most 100 years, 3155760000, either way)";
        return "\"clock\" needs set YYYY-MM-DDTHH:MM:SS or advance SECONDS";
    }
    if (c.verb == "app") {
        if (a.size() == 1 && (a[0] == "pause" || a[0] == "resume" || a[0] == "quit")) return "";
        if (a.size() == 2 && a[0] == "focus" && (a[1] == "on" || a[1] == "off")) return "";
        return "\"app\" needs pause, resume, focus on|off or quit";
    }
    if (c.verb == "fake") return a.size() >= 2 ? "" : "\"fake\" needs SERVICE and its words";
    if (c.verb == "window")
        return a.size() == 1 && ParseWindowSize(a[0]) ? "" : "\"window\" needs WxH, for example 720x960";
    return "unknown command \"" + c.verb + "\"";
}

}  // namespace

// Blank and comment lines yield no command but still count, so reported line numbers match the
// script as written, starting at 1.
ScriptParseResult ParseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // A string value may hold '#': only a '#' starting a word begins a comment.
        size_t hash = std::string::npos;
        // "a#b" stays whole, while "a #b" is cut before the '#', even inside a string value.
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                hash = i;
                break;
            }
        // Cutting only the tail keeps the offsets in split.starts valid for this shortened line.
        if (hash != std::string::npos) line = line.substr(0, hash);
        Words split = splitWords(line);
        const std::vector<std::string>& words = split.words;
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // "pref set KEY string VALUE WITH SPACES": the rest of the line from the value's
        // first word is one value (whatever the key or the value is called).
        if (c.verb == "pref" && c.args.size() >= 4 && c.args[0] == "set" && c.args[2] == "string") {
            // Words count the verb, arguments do not: args[3] is words[4], so starts[4] is where
            // the value begins, and the four arguments required above guarantee it exists. Taking
            // the text from the line keeps inner spacing: "pref set title string Two  words" ends
            // with the single argument "Two  words", both spaces intact.
            std::string value = line.substr(split.starts[4]);
            while (!value.empty() && isSpace(value.back())) value.pop_back();
            // Drops the separately split value words, leaving set, KEY and string before the
            // joined value goes in as the fourth argument.
            c.args.resize(3);
            c.args.push_back(value);
        }
        // Must come after the joining, so the check sees the arguments in their final form.
        std::string problem = check(c);
        if (!problem.empty()) {
            result.error = "line " + std::to_string(lineNo) + ": " + problem;
            // Commands from earlier good lines are dropped too, so a caller cannot run half a
            // script.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace zevora
