// The play screen's own duties: it starts every level, and holds the home and remove-ads
// buttons.
#pragma once

#include <memory>

#include "content/event_chanels.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
}

namespace zevora {

class GameplayPanel : public zv::Component {
  public:
    std::shared_ptr<SO_EventChanel> so_chanel_startgame;   // level start
    std::shared_ptr<SO_EventChanel> so_chanel_leaveLevel;  // the level is abandoned
    zv::Button* btnHome = nullptr;                         // to the idle stage
    zv::Button* btnRemoveAds = nullptr;                    // buys the remove-ads product

    // Activates the play screen, raises the level start, then counts the level and sends
    // "start_level_N" for the first 100 levels.
    void StartGame();
    // Home: the level is abandoned at once. The flight in the air, the pending deal and the
    // end-of-level animation are dropped, so nothing of it lands, finishes or is saved.
    void LeaveLevel();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void OnClickRemoveAds();
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
