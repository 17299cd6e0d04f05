/*
 * Delivers log lines: the level methods all go through Write, which prints to standard error while
 * echo is on and then calls the sinks in id order. The echo switch, the id counter and the sinks
 * sit in one shared state object. LogCapture is a sink that lives as long as its object. Write
 * does not escape anything, so outside text has to go through EscapeForLog first.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace zv {
namespace {
struct LogState {
    bool echo = true;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& state() {
    // Created on first use, so a static object that logs from its constructor finds it ready.
    static LogState s;
    return s;
}
}  // namespace

std::string EscapeForLog(std::string_view text, size_t maxBytes) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // The limit counts input bytes, not output: two line breaks with a limit of 1 give
        // "\n...".
        if (i >= maxBytes) {
            out += "...";
            break;
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::Message(const std::string& text) {
    Write(LogLevel::Message, text);
}
void Log::Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = state();
    if (s.echo) {
        const char* prefix = level == LogLevel::Error     ? "[error] "
                             : level == LogLevel::Warning ? "[warning] "
                                                          : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    LogEntry e{level, text};
    // A sink must not remove itself during this call, as that would erase the map entry the loop
    // stands on.
    for (auto& [id, sink] : s.sinks) sink(e);
}

void Log::SetEchoToStderr(bool echo) {
    state().echo = echo;
}

int Log::AddSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    state().sinks.erase(id);
}

// The sink holds `this`, so the object must stay where it is. entries_ is declared before id_ and
// therefore exists before the sink is registered.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); })) {}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    for (auto& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.text == text) ++n;
    return n;
}

}  // namespace zv
