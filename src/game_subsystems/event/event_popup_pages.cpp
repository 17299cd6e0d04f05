/*
 * Collects the icon names of the five reward sets and the claimed board, turns them into pages
 * once, and asks for those pages on each call.
 */
#include "event/event_popup_pages.h"

#include <string>

#include "content/event_calendar.h"
#include "core/set_pages.h"
#include "event/reward_ui_noel.h"
#include "platform/engine.h"
#include "platform/resources/texture_groups.h"

namespace zevora {

void EventPopupPages::AskAhead() {
    zv::Engine* e = zv::Engine::currentPtr();
    // Leaves lookedUp_ false, so a later call with a running engine still does the lookup.
    if (!e) return;
    if (!lookedUp_) {
        std::vector<std::string> names;
        for (int r = 0; r < kEventRewards; ++r)
            for (std::string& name : SetIconNames(kFirstEventRewardSet + r)) names.push_back(std::move(name));
        names.emplace_back(RewardUINoel::kClaimedBoardSprite);
        pages_ = zv::SpritePages(e->resources(), names);
        lookedUp_ = true;
    }
    zv::PrefetchPages(pages_);
}

}  // namespace zevora
