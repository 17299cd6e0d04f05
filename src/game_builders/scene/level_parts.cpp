/*
 * Connects the parts of an already built level by filling in their fields; it creates nothing and
 * starts nothing. Each part is checked for null on its own, so a level without a list, for
 * example, still gets the rest wired. The parts meet through shared channels, so giving one part a
 * different channel would cut it off from the others.
 */
#include "scene/level_parts.h"

#include "level/character.h"
#include "level/item_pick_animation_ui.h"
#include "level/list_kind_make_up.h"
#include "level/option.h"
#include "level/zevora_controller.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace zevora {

void WireLevel(const LevelParts& parts, const GameChannels& channels) {
    for (Option* card : {parts.left, parts.right}) {
        if (!card) continue;
        card->so_ClickPick = channels.clickPick;
        card->so_CharacterPick = channels.characterPick;
        card->so_ShowItem = channels.showItem;
        card->so_chanel_leaveLevel = channels.leaveLevel;
        card->itemPickAnimRef = parts.flight;
    }
    // The character gets the cards' clickPick, although its field name resembles selectOptionDone,
    // the channel that goes to the list, the flight and the controller.
    if (parts.character) parts.character->so_Pick_Option_Done = channels.clickPick;
    if (parts.list) {
        parts.list->so_chanel_selectOptionDone = channels.selectOptionDone;
        parts.list->so_startGame = channels.startGame;
        parts.list->itemPickAnimRef = parts.flight;
    }
    if (parts.flight) {
        parts.flight->so_chanel_selectOptionDone = channels.selectOptionDone;
        parts.flight->so_chanel_leaveLevel = channels.leaveLevel;
    }
    if (ZevoraController* c = parts.controller) {
        c->so_chanel_startgame = channels.startGame;
        c->so_click_refeshItem = channels.refreshItem;
        c->so_ShowItem = channels.showItem;
        c->so_Unlock_NoelSkin = channels.unlockNoelSkin;
        c->so_chanel_selectOptionDone = channels.selectOptionDone;
        c->so_chanel_leaveLevel = channels.leaveLevel;
        c->skeletonSheep = parts.sheep;
        c->leftOptionRef = parts.left;
        c->rightOptionRef = parts.right;
        c->characterRef = parts.character;
    }
}

}  // namespace zevora
