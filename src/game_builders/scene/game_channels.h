// The game's channel assets, one instance each per built game; every component that
// raises or listens to a channel is wired to the same instance by the scene builder.
#pragma once

#include <memory>

#include "content/event_chanels.h"

namespace zevora {

struct GameChannels {
    // level start: GameplayPanel raises; ZevoraController, ListKindMakeUp, AnimationTransition listen
    std::shared_ptr<SO_EventChanel> startGame = std::make_shared<SO_EventChanel>();
    // the level is left through home: GameplayPanel raises; ZevoraController, Option,
    // ItemPickAnimationUI, AnimationTransition listen and drop what the level still had going
    std::shared_ptr<SO_EventChanel> leaveLevel = std::make_shared<SO_EventChanel>();
    // option chosen and landed (kind, id): ItemPickAnimationUI raises; ZevoraController,
    // ListKindMakeUp, AnimationTransition listen
    std::shared_ptr<SO_Event_Kind_Chanel> selectOptionDone = std::make_shared<SO_Event_Kind_Chanel>();
    // option tapped (0 left, 1 right): Option raises; Character, Tutorial listen
    std::shared_ptr<SO_Event_Int_Chanel> clickPick = std::make_shared<SO_Event_Int_Chanel>();
    // a card was picked: Option raises, every Option listens
    std::shared_ptr<SO_EventChanel> characterPick = std::make_shared<SO_EventChanel>();
    // show the new pair: ZevoraController raises, every Option listens
    std::shared_ptr<SO_EventChanel> showItem = std::make_shared<SO_EventChanel>();
    // refresh the pair: ButtonRefreshItem and GiftCoinPanel raise; ZevoraController listens
    std::shared_ptr<SO_EventChanel> refreshItem = std::make_shared<SO_EventChanel>();
    // Christmas set unlocked (set id): RewardUINoel raises; ZevoraController listens
    std::shared_ptr<SO_Event_Int_Chanel> unlockNoelSkin = std::make_shared<SO_Event_Int_Chanel>();
    // coin balance changed: OrluManager raises; IdlePanel listens
    std::shared_ptr<SO_EventChanel> changeMoney = std::make_shared<SO_EventChanel>();
    // coins per second changed: OrluManager and IdlePanel raise; IdlePanel listens
    std::shared_ptr<SO_Event_Int_Chanel> changeMoneyPerSecond = std::make_shared<SO_Event_Int_Chanel>();
    // dancer selected (true) or released: IdleCharacter, ListIdleCharacterUnActive raise;
    // BotAreaIdlePanel, RecycleBin listen
    std::shared_ptr<SO_Event_Bool_Chanel> selectIdleCharacter = std::make_shared<SO_Event_Bool_Chanel>();
};

}  // namespace zevora
