// The row of kind slots: labelled once per run from the kind order current at the first
// level start, reset at every level start, advanced one slot per landed pick.
#pragma once

#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "core/wiring.h"
#include "level/i_option.h"
#include "level/kind_make_up_ui.h"
#include "platform/scene/component.h"

namespace zevora {

class ListKindMakeUp : public zv::Component {
  public:
    std::shared_ptr<SO_Event_Kind_Chanel> so_chanel_selectOptionDone;
    std::shared_ptr<SO_EventChanel> so_startGame;
    int currentIndex = 0;
    bool startFirstTime = true;
    // The flying icon, given the slot positions (handed over by the play screen's builder).
    InterfaceRef<IItemPickAnim> itemPickAnimRef;

    // The slots below this object, in hierarchy order (found on first use).
    const std::vector<KindMakeUpUI*>& kindMakeUpUIs();
    void ResetList();
    void OnOptionDone(Kind kind, int id);

  protected:
    void Awake() override;
    void Start() override { GiveTargets(); }

  private:
    // Gives the flying icon the slot positions, once.
    void GiveTargets();

    std::vector<KindMakeUpUI*> _kindMakeUpUIs;
    bool _slotsFound = false;
    bool _targetsGiven = false;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
