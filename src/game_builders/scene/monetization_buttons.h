// The special-offer and privacy buttons of the play screen's top bar.
#pragma once

namespace zv {
class SceneObject;
}

namespace zevora {

class UIManager;

// `screens` opens the special offer panel.
void BuildOfferAndPrivacyButtons(zv::SceneObject* topBar, UIManager* screens);

}  // namespace zevora
