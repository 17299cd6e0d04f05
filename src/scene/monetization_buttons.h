// The special-offer and privacy buttons of the play screen's top bar.
#pragma once

namespace zv {
class SceneObject;
}

namespace zevora {

void BuildOfferAndPrivacyButtons(zv::SceneObject* topBar);

}  // namespace zevora
