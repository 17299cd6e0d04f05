/*
 * Adds two buttons to a top bar that the caller has already made, each with a canvas group and the
 * component that runs it.
 */
#include "scene/monetization_buttons.h"

#include "flow/ui_manager.h"
#include "monetization/btn_special_offer.h"
#include "monetization/button_polycy.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "scene/screen_parts.h"
#include "widgets/ui_factory.h"

namespace zevora {

// The offer sits 250 further in from the right edge than the remove-ads button, which the play
// screen places at -40, so moving one means checking the other.
void BuildOfferAndPrivacyButtons(zv::SceneObject* topBar, UIManager* screens) {
    using zv::AnchorPreset;
    // Left of the remove-ads button; its canvas group carries the visibility.
    zv::Button* offer = ui::Btn(topBar, "BtnSpecialOffer", "ui/offer_badge", AnchorPreset::MiddleRight,
                                {-290, 0}, {170, 170});
    offer->object().AddComponent<zv::CanvasGroup>();
    ui::Label(&offer->object(), "Text", "OFFER", 34, AnchorPreset::LowerCenter, {0, -10}, {200, 50},
              zv::Color::rgb(0xd6336c))
        ->bold = true;
    // The pointer is stored as given; the play screen passes a dynamic_cast result, which is null
    // when its navigator is not a UIManager.
    offer->object().AddComponent<BtnSpecialOffer>()->screens = screens;

    // Right of the home button: the consent service's privacy options.
    zv::Button* privacy =
        ui::Btn(topBar, "BtnPrivacy", "ui/button_grey", AnchorPreset::MiddleLeft, {220, 0}, {190, 90});
    ui::Caption(privacy, "Privacy", 36);
    privacy->object().AddComponent<zv::CanvasGroup>();
    privacy->object().AddComponent<ButtonPolycy>()->_privacyButton = privacy;
}

}  // namespace zevora
