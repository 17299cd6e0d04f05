// The automation script: one command a line, '#' starts a comment. Parsed up front, so a
// typo fails the run before anything plays.
//
//   wait SECONDS | frames N
//   tap TARGET | tap X Y          press and release (canvas units, origin lower-left)
//   press TARGET | press X Y      move X Y      release
//   pref set KEY int|float|string VALUE | pref delete KEY | pref save
//   dump prefs | dump ui | dump state
//   screenshot FILE
//   clock set YYYY-MM-DDTHH:MM:SS | clock advance SECONDS
//   app pause | app resume | app focus on|off | app quit
//   window WxH                    resize the window as the platform would
//   restart [SECONDS]             the wall clock moves SECONDS while the game is closed
//   fake SERVICE WORDS...
//   quit
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zevora {

struct ScriptCommand {
    int line = 0;
    std::string verb;               // "wait", "tap", "pref", ...
    std::vector<std::string> args;  // the words after the verb (a string value keeps its spaces)
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line 3: unknown command \"tapp\"", empty when fine
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(const std::string& text);

// "12.5" → 12.5; nothing for anything that is not a finite number.
std::optional<double> ParseNumber(const std::string& text);

struct WindowSize {
    int width = 0, height = 0;
};
// "720x960" → 720 × 960 points (64 to 8192 each way); nothing otherwise.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

}  // namespace zevora
