#include "app/automation/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "event/noel_event_popup.h"

namespace zevora {

std::optional<double> ParseNumber(const std::string& text) {
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    WindowSize s;
    auto whole = [](const std::string& t, int& out) {
        auto res = std::from_chars(t.data(), t.data() + t.size(), out);
        return !t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size();
    };
    if (!whole(text.substr(0, x), s.width) || !whole(text.substr(x + 1), s.height)) return std::nullopt;
    if (s.width < 64 || s.height < 64 || s.width > 8192 || s.height > 8192) return std::nullopt;
    return s;
}

namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool isInt(const std::string& s) {
    long long v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Checks one command's arguments; returns the problem, or "" when fine.
std::string check(const ScriptCommand& c) {
    const auto& a = c.args;
    auto number = [&](size_t i) { return i < a.size() && ParseNumber(a[i]).has_value(); };
    auto targetOrPoint = [&]() -> std::string {
        if (a.size() == 1) return "";
        if (a.size() == 2 && number(0) && number(1)) return "";
        return "\"" + c.verb + "\" needs an object name or path, or X Y";
    };
    if (c.verb == "wait") return a.size() == 1 && number(0) && *ParseNumber(a[0]) >= 0 ? "" : "\"wait\" needs SECONDS (0 or more)";
    if (c.verb == "frames") return a.size() == 1 && isInt(a[0]) && std::stoll(a[0]) >= 0 ? "" : "\"frames\" needs a whole number N";
    if (c.verb == "tap" || c.verb == "press") return targetOrPoint();
    if (c.verb == "move") return a.size() == 2 && number(0) && number(1) ? "" : "\"move\" needs X Y";
    if (c.verb == "release" || c.verb == "restart" || c.verb == "quit") return a.empty() ? "" : "\"" + c.verb + "\" takes no arguments";
    if (c.verb == "pref") {
        if (a.empty()) return "\"pref\" needs set, delete or save";
        if (a[0] == "save") return a.size() == 1 ? "" : "\"pref save\" takes no arguments";
        if (a[0] == "delete") return a.size() == 2 ? "" : "\"pref delete\" needs KEY";
        if (a[0] == "set") {
            if (a.size() < 4) return "\"pref set\" needs KEY int|float|string VALUE";
            if (a[2] == "int") return a.size() == 4 && isInt(a[3]) ? "" : "\"pref set\": not an int: " + a[3];
            if (a[2] == "float") return a.size() == 4 && number(3) ? "" : "\"pref set\": not a float: " + a[3];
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
        if (a.size() == 2 && a[0] == "set") return ParseCalendarTime(a[1]) ? "" : "\"clock set\": not a time: " + a[1];
        if (a.size() == 2 && a[0] == "advance") return number(1) ? "" : "\"clock advance\" needs SECONDS";
        return "\"clock\" needs set YYYY-MM-DDTHH:MM:SS or advance SECONDS";
    }
    if (c.verb == "app") {
        if (a.size() == 1 && (a[0] == "pause" || a[0] == "resume" || a[0] == "quit")) return "";
        if (a.size() == 2 && a[0] == "focus" && (a[1] == "on" || a[1] == "off")) return "";
        return "\"app\" needs pause, resume, focus on|off or quit";
    }
    if (c.verb == "fake") return a.size() >= 2 ? "" : "\"fake\" needs SERVICE and its words";
    if (c.verb == "window") return a.size() == 1 && ParseWindowSize(a[0]) ? "" : "\"window\" needs WxH, for example 720x960";
    return "unknown command \"" + c.verb + "\"";
}

}  // namespace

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
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                hash = i;
                break;
            }
        if (hash != std::string::npos) line = line.substr(0, hash);
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        c.verb = words[0];
        c.args.assign(words.begin() + 1, words.end());
        // "pref set KEY string VALUE WITH SPACES": keep the rest of the line as one value.
        if (c.verb == "pref" && c.args.size() >= 4 && c.args[0] == "set" && c.args[2] == "string") {
            size_t pos = line.find(" string ");
            std::string value = line.substr(pos + 8);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
            c.args.resize(3);
            c.args.push_back(value);
        }
        std::string problem = check(c);
        if (!problem.empty()) {
            result.error = "line " + std::to_string(lineNo) + ": " + problem;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

}  // namespace zevora
