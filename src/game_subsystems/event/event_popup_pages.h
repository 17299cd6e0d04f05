// The pages the Christmas event popup draws from besides the popups' own (which stay
// loaded): the thirty icons of its five rewards, on a page of their own
// (assets/art/groups.json) rather than on the five outfit pages, and the board a claimed
// reward's row takes. The popup shows them the moment it opens, so whatever can open it (the
// stage's event button, the result's Christmas strip) asks for them every frame it shows:
// they are drawable by the time the popup opens, and released again once neither has shown
// for a while.
#pragma once

#include <memory>
#include <vector>

#include "platform/resources/sprite.h"

namespace zevora {

class EventPopupPages {
  public:
    // Asks the running engine's streamer for the pages (looked up on the first call).
    void AskAhead();

  private:
    bool lookedUp_ = false;
    std::vector<std::shared_ptr<zv::Texture>> pages_;
};

}  // namespace zevora
