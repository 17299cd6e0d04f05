/*
 * Offers one slot step through two buttons that share a single completion callback. Opening the
 * panel fixes the stage and price, and the callback adds the slots to that stage before closing
 * the panel.
 */
#include "idle/buy_slot_panel.h"

#include <string>

#include "core/money_data.h"
#include "core/number_extensions.h"
#include "core/wiring.h"
#include "idle/so_stage_state.h"
#include "monetization/ads_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zevora {

void BuySlotPanel::Awake() {
    CheckWired(buttonX != nullptr, "BuySlotPanel", "buttonX");
    if (buttonX) _connections += buttonX->onClick.Subscribe([this] { OnExit(); }, this);
    // Held weakly because a video can finish after the panel is destroyed; the purchase callback
    // then does nothing.
    zv::Weak<BuySlotPanel> self(this);
    auto bought = [self] {
        if (BuySlotPanel* p = self.get()) {
            p->BuySuccess();
            p->OnExit();
        }
    };
    // The price is read through `this` at the click, so it is the one set by the latest opening,
    // not the value at Awake.
    if (buttonPay)
        _connections +=
            buttonPay->onClick.Subscribe([this, bought] { MoneyData::UseMoney(money, bought); }, this);
    if (buttonAds)
        _connections += buttonAds->onClick.Subscribe(
            [bought] {
                if (AdsManager* ads = AdsManager::Instance()) ads->ShowVideo(bought, RewardFor::BuySlotIdle);
            },
            this);
}

// Fills in the stage, price and step before activating the object, so the panel does not appear
// with the previous offer. A step of 2 reads "+2" in both labels.
void BuySlotPanel::ActiveWithDataStageIndex(int _index) {
    indexStage = _index;
    SO_StageState* stages = SO_StageState::Instance();
    money = stages ? stages->GetMoneyBuySlotNext(_index) : 0;
    if (textMoney) textMoney->SetText(NumberExtensions::numberFormat(money));
    std::string more = "+" + std::to_string(stages ? stages->GetSlotMoreNext(_index) : 0);
    if (textSlotMore1) textSlotMore1->SetText(more);
    if (textSlotMore2) textSlotMore2->SetText(more);
    object().SetActive(true);
}

void BuySlotPanel::BuySuccess() {
    if (SO_StageState* stages = SO_StageState::Instance()) stages->SuccessAddSlot(indexStage);
}

}  // namespace zevora
