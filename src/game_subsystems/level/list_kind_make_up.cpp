#include "level/list_kind_make_up.h"

#include "content/so_order_item.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "services/ab_test_manager.h"

namespace zevora {

void ListKindMakeUp::Awake() {
    CheckWired(static_cast<bool>(itemPickAnimRef), "ListKindMakeUp", "itemPickAnimRef");
    CheckWired(so_chanel_selectOptionDone != nullptr, "ListKindMakeUp", "so_chanel_selectOptionDone");
    CheckWired(so_startGame != nullptr, "ListKindMakeUp", "so_startGame");
    if (so_chanel_selectOptionDone)
        _connections +=
            so_chanel_selectOptionDone->Subscribe([this](Kind k, int id) { OnOptionDone(k, id); }, this);
    if (so_startGame) _connections += so_startGame->Subscribe([this] { ResetList(); }, this);
    GiveTargets();
}

const std::vector<KindMakeUpUI*>& ListKindMakeUp::kindMakeUpUIs() {
    if (!_slotsFound) {
        _slotsFound = true;
        _kindMakeUpUIs = object().GetAllInChildren<KindMakeUpUI>(true);
    }
    return _kindMakeUpUIs;
}

void ListKindMakeUp::GiveTargets() {
    if (_targetsGiven) return;
    IItemPickAnim* anim = itemPickAnimRef.get();
    if (!anim) return;
    _targetsGiven = true;
    std::vector<zv::Weak<zv::SceneObject>> targets;
    for (KindMakeUpUI* slot : kindMakeUpUIs()) targets.emplace_back(&slot->object());
    anim->SetListTarget(std::move(targets));
}

void ListKindMakeUp::ResetList() {
    // The flying icon may have woken after this row did.
    GiveTargets();
    const auto& slots = kindMakeUpUIs();
    // Labelled at every level start from the level's own order: a remote fetch may have
    // changed the order since the last level, and the icons fly to their kind's slot.
    auto order = ABTestManager::so_OrderItemLevel();
    if (startFirstTime && order && order->orderItem.size() != slots.size())
        zv::Log::Warning("LEVEL: the kind list has " + std::to_string(slots.size()) + " slots for " +
                         std::to_string(order->orderItem.size()) + " kinds");
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i]->SetKind(order ? order->GetKindByIndex(static_cast<int>(i)) : kAllKinds[i % 6]);
    startFirstTime = false;
    currentIndex = 0;
    for (KindMakeUpUI* slot : slots) slot->SetStateUnActive();
    if (!slots.empty()) slots[0]->SetStateWait();
}

void ListKindMakeUp::OnOptionDone(Kind, int) {
    const auto& slots = kindMakeUpUIs();
    currentIndex += 1;
    // More landings than slots (a shorter row than the order) change nothing further.
    if (currentIndex - 1 < static_cast<int>(slots.size()))
        slots[static_cast<size_t>(currentIndex - 1)]->SetStateDone();
    if (currentIndex < static_cast<int>(slots.size()))
        slots[static_cast<size_t>(currentIndex)]->SetStateWait();
}

}  // namespace zevora
