// The desktop's page opener: hands an http(s) address to the desktop's opener program
// (`xdg-open`) as its one argument, started directly (no shell), and reaps it in the
// background.
#pragma once

#include <string>

#include "platform/sdk/url_opener.h"

namespace zv {

class SandboxUrlOpener final : public IUrlOpener {
  public:
    explicit SandboxUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool OpenUrl(const std::string& url) override;

  private:
    std::string program_;
};

}  // namespace zv
