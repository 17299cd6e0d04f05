// The end-of-level animation as data (data/end_of_level.json): tween animations placed on
// objects of the play screen by path, played by AnimationTransition when the last kind has
// landed. One entry is marked "complete": its completion moves the character on to the
// result.
//
//   {"animations":[{"target":"Character","property":"UniformScale","to":[1.15],
//                   "duration":0.8,"delay":0.6,"ease":"OutBack","complete":true}, ...]}
//
// Targets are paths below the play screen object. The play screen names them:
//   "LeftOption", "RightOption"  the two cards
//   "ListKind"                   the row of kind slots
//   "Character"                  the dressed character
//   "Sheep"                      the presenter above the character's head
//   "TransitionBG"               the sparkle backdrop (an image, alpha 0 at rest)
//   "Finale/Banner"              the finale ribbon (scale 0 at rest; confetti rains while it shows)
//   "BtnRefresh", "Top"          the refresh button and the top bar
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zv {
class SceneObject;
class TweenAnimation;
}  // namespace zv

namespace zevora {

// The data file from the content's data folder, or the built-in copy (one error line).
nlohmann::json LoadEndOfLevelData(const std::string& dataDir);

// Adds one TweenAnimation per usable entry to its target below `playScreen`, in list
// order. An entry with a missing target or bad values is skipped with one error line; if
// no entry carries "complete", the last one does. `onDone` becomes that entry's
// completion binding. Data without a list, or of which no entry can be placed, is replaced
// by the built-in copy (one error line), so the level always reaches its result.
std::vector<zv::TweenAnimation*> AddEndOfLevelAnimations(zv::SceneObject* playScreen,
                                                         const nlohmann::json& data,
                                                         std::function<void()> onDone);

}  // namespace zevora
