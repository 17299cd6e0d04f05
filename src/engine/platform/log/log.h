// The game's log: three levels (message, warning, error), written to standard error and
// to any registered sinks. Texts are passed through exactly; tests capture them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class LogLevel { Message, Warning, Error };

// Text from outside the game (a server's keys and values, a file's names) made safe to log:
// control characters and DEL become \n, \r, \t or \xNN, so they cannot move the terminal,
// forge a line or cut one short. Longer texts are cut at `maxBytes` with "...".
std::string EscapeForLog(std::string_view text, size_t maxBytes = 200);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Message(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Standard error output can be silenced (tests keep their output quiet).
    static void SetEchoToStderr(bool echo);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every log line while it lives (RAII); for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(const std::string& text) const;
    bool Contains(LogLevel level, const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { entries_.clear(); }

  private:
    std::vector<LogEntry> entries_;
    int id_;
};

}  // namespace zv
