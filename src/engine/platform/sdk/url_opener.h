// Opens a web or store page outside the game. Only http:// and https:// addresses are
// opened, and the address is handed to the opener as one argument, never through a shell.
#pragma once

#include <string>

namespace zv {

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    // False (and a log line) when the address was refused or no opener exists.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// An http:// or https:// address with a host and no spaces or control characters.
bool IsOpenableUrl(const std::string& url);

}  // namespace zv
