// The result screen's event strip, as the result screen sees it.
#pragma once

namespace zevora {

class INoelProgress {
  public:
    virtual ~INoelProgress() = default;
    // Called once the milestone claims have been shown.
    virtual void ActiveProgress() = 0;
};

}  // namespace zevora
