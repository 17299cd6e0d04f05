// One builder per screen. Each creates its screen object (inactive where the screen starts
// hidden) under the canvas root, which carries UIManager and DetectDeviceIpad, wires every
// component to the channel assets in `ctx`, and returns the screen object. BuildGame calls
// them in draw order under an inactive root and activates it at the end, so components
// wake with their fields wired.
#pragma once

#include "scene/build_context.h"

namespace zv {
class SceneObject;
}

namespace zevora {

// The whole game: the canvas root with every screen, the persistent managers and the
// services root. Returns the canvas root (active on return; the loading screen is active).
zv::SceneObject* BuildGame(BuildContext& ctx);

// The canvas root: UIManager, DetectDeviceIpad, ClickPanel; layer 5.
zv::SceneObject* BuildCanvasRoot(BuildContext& ctx);
// The managers (OrluManager, AdsManager, PurchaseManager, AudioManager, AppOpenAdController)
// and the services root (ServicesManager with its three handlers).
void BuildManagers(BuildContext& ctx);

zv::SceneObject* BuildLoadingScreen(zv::SceneObject* canvasRoot, BuildContext& ctx);
// The play screen of a level: GameplayPanel, the cards, the kind list, the character, the
// presenter, the refresh button, the tutorial, the flying icon and the end-of-level
// AnimationTransition (src/scene/play_screen.cpp). Starts inactive.
zv::SceneObject* BuildPlayScreen(zv::SceneObject* canvasRoot, BuildContext& ctx);
zv::SceneObject* BuildResultScreen(zv::SceneObject* canvasRoot, BuildContext& ctx);
// The idle stage; its tap area is on layer 6.
zv::SceneObject* BuildIdleScreen(zv::SceneObject* canvasRoot, BuildContext& ctx);
// The curtain between screens (TransitionPanel). Starts inactive.
zv::SceneObject* BuildTransition(zv::SceneObject* canvasRoot, BuildContext& ctx);
// The strip over every screen that says progress cannot be saved and why (SaveProblemNotice).
zv::SceneObject* BuildSaveNoticeStrip(zv::SceneObject* canvasRoot);
// Every popup (BuySlotPanel, ClaimMoneyPopup, GiftCoinPanel, RewardPopup, RatePopup,
// NoelEventPopup, NotEnoughMoneyPopup), all inactive, and the wait veil.
void BuildPopups(zv::SceneObject* canvasRoot, BuildContext& ctx);

}  // namespace zevora
