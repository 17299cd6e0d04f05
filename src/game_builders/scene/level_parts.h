// The parts of a level on the play screen, and how they are wired to each other and to the
// game's channels. The play screen's builder makes the parts with the game's look and the
// level tests make them with their own small skeletons and catalogue; both hand them to
// WireLevel, so a level is wired one way only.
#pragma once

#include "scene/game_channels.h"

namespace zv {
class SkeletonGraphic;
}

namespace zevora {

class Character;
class ItemPickAnimationUI;
class ListKindMakeUp;
class Option;
class ZevoraController;

struct LevelParts {
    ZevoraController* controller = nullptr;
    Option* left = nullptr;
    Option* right = nullptr;
    Character* character = nullptr;
    ListKindMakeUp* list = nullptr;
    ItemPickAnimationUI* flight = nullptr;  // the flying icon
    zv::SkeletonGraphic* sheep = nullptr;   // the presenter, whose "phai" deals the pair
};

// Hands every part its collaborators and the level's channels (before the parts wake).
void WireLevel(const LevelParts& parts, const GameChannels& channels);

}  // namespace zevora
