/*
 * Drives a level from its start event to its last kind. StartGame fixes the beauty set and the
 * first kind, RandomDataItem deals a pair, and each landed option either moves on to the next kind
 * or loads what the result screen needs. Two timers overlap in a deal: the cards are announced
 * after 0.4 seconds, while taps open through the shared Option::canPick when the presenter's
 * animation completes. Refresh deals the same kind again with a new beauty set, and leaving the
 * level stops pending routines and closes taps.
 */
#include "level/zevora_controller.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "content/so_reward_view.h"
#include "core/global_field_utils.h"
#include "core/screen_navigator.h"
#include "core/set_pages.h"
#include "idle/orlu_manager.h"
#include "level/option.h"
#include "monetization/purchase_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/resources/texture_groups.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "services/ab_test_manager.h"

namespace zevora {
namespace {

constexpr const char* kPlayFirstTimeKey = "PLAY_FIRST_TIME_LR";

// Takes out one occurrence at most. An id that is not in the list is ignored, so callers may
// remove an id that was already drawn.
void RemoveFirst(std::vector<int32_t>& list, int32_t value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool ZevoraController::PLAY_FIRST_TIME_LR() {
    return !zv::prefs().HasKey(kPlayFirstTimeKey);
}

void ZevoraController::SetPLAY_FIRST_TIME_LR(bool) {
    zv::prefs().SetInt(kPlayFirstTimeKey, 1);
    zv::prefs().Save();
}

void ZevoraController::Awake() {
    CheckWired(static_cast<bool>(leftOptionRef), "ZevoraController", "leftOptionRef");
    CheckWired(static_cast<bool>(rightOptionRef), "ZevoraController", "rightOptionRef");
    CheckWired(static_cast<bool>(characterRef), "ZevoraController", "characterRef");
    CheckWired(so_chanel_startgame != nullptr, "ZevoraController", "so_chanel_startgame");
    CheckWired(so_chanel_selectOptionDone != nullptr, "ZevoraController", "so_chanel_selectOptionDone");
    CheckWired(so_click_refeshItem != nullptr, "ZevoraController", "so_click_refeshItem");
    CheckWired(so_Unlock_NoelSkin != nullptr, "ZevoraController", "so_Unlock_NoelSkin");
    CheckWired(skeletonSheep.get() != nullptr, "ZevoraController", "skeletonSheep");
    if (so_chanel_startgame) _connections += so_chanel_startgame->Subscribe([this] { StartGame(); }, this);
    if (so_chanel_selectOptionDone)
        _connections += so_chanel_selectOptionDone->Subscribe(
            [this](Kind k, int id) { OnSelectOptionDone(k, id); }, this);
    if (so_click_refeshItem) _connections += so_click_refeshItem->Subscribe([this] { OnRefresh(); }, this);
    if (so_chanel_leaveLevel)
        _connections += so_chanel_leaveLevel->Subscribe([this] { OnLeaveLevel(); }, this);

    if (zv::SkeletonGraphic* sheep = skeletonSheep.get()) {
        // This listener and the reward callback below are not held in _connections, so they
        // capture a weak reference and do nothing once the controller is gone.
        zv::Weak<ZevoraController> self(this);
        sheep->state().listener.event = [self](zv::TrackEntry& entry, const zv::Event& e) {
            if (ZevoraController* c = self.get()) c->HandleEvent(entry, e);
        };
    }

    if (dataItem) {
        dataItem->Process(listSetBeauty, listSetNotBeauty);
    } else {
        zv::Log::Error(
            "LEVEL: the level controller has no catalogue - every draw falls back to the first-play sets");
    }
    // The bags are copied from the two set lists, so both fills have to come after the catalogue
    // has been processed.
    FillListCurrentBeauty();
    FillNotBeau();

    if (auto rewardView = AssetsUtils::so_RewardView()) {
        zv::Weak<ZevoraController> self(this);
        rewardView->OnClaimSetReward([self](int32_t id) {
            if (ZevoraController* c = self.get()) c->OnClaimSetReward(id);
        });
    }
    if (so_Unlock_NoelSkin)
        _connections += so_Unlock_NoelSkin->Subscribe([this](int id) { OnUnlockNoelSkin(id); }, this);
}

// ---- collaborators

namespace {
// A card is hidden on its first use; the play screen shows it when the presenter deals.
IOption* cardOnce(const InterfaceRef<IOption>& card, bool& used) {
    // The flag makes the hiding happen once. Later calls just fetch the card, because hiding it
    // again would take away a card that is already on show.
    if (!used) {
        used = true;
        if (zv::Component* host = card.host()) host->object().SetActive(false);
    }
    return card.get();
}
}  // namespace

IOption* ZevoraController::LeftOption() {
    return cardOnce(leftOptionRef, _leftLooked);
}

IOption* ZevoraController::RightOption() {
    return cardOnce(rightOptionRef, _rightLooked);
}

ICharacter* ZevoraController::Character() {
    return characterRef.get();
}

// ---- bags

void ZevoraController::FillListCurrentBeauty() {
    // Ids are appended without clearing the bag, so a call on a partly full bag would put
    // duplicates in it. GetIdSetBeauty calls this only when the bag is empty. Sets that
    // CheckIdSetReward reports stay out; OnClaimSetReward adds them one by one.
    auto rewardView = AssetsUtils::so_RewardView();
    for (int32_t id : listSetBeauty)
        if (!(rewardView && rewardView->CheckIdSetReward(id))) listSetBeautyCurrent.push_back(id);
    // Without the special offer, sets 21 to 23 cannot come from a random draw. GetIdSetBeauty can
    // still deal them through the SET_21 to SET_23 values.
    if (!PurchaseManager::SpecialOffer()) {
        RemoveFirst(listSetBeautyCurrent, 21);
        RemoveFirst(listSetBeautyCurrent, 22);
        RemoveFirst(listSetBeautyCurrent, 23);
    }
    // Each of the sets 24 to 28 is judged on its own: if only 25 is claimed, 24, 26, 27 and 28 are
    // removed and 25 stays.
    for (int32_t id = 24; id <= 28; ++id)
        if (!GlobalFieldUtils::ChristmasSetClaimed(id)) RemoveFirst(listSetBeautyCurrent, id);
}

void ZevoraController::FillNotBeau() {
    for (Kind kind : kAllKinds) FillNotBeauty(kind);
}

// Appends the whole not-beauty list, so it is meant for an empty bag; on a partly full one the ids
// left in it would appear twice. A kind without a bag is ignored.
void ZevoraController::FillNotBeauty(Kind kind) {
    if (std::vector<int32_t>* bag = NotBeautyBag(kind))
        bag->insert(bag->end(), listSetNotBeauty.begin(), listSetNotBeauty.end());
}
void ZevoraController::FillHair() {
    FillNotBeauty(Kind::hair);
}
void ZevoraController::FillShirt() {
    FillNotBeauty(Kind::shirt);
}
void ZevoraController::FillSkirt() {
    FillNotBeauty(Kind::skirt);
}
void ZevoraController::FillShoe() {
    FillNotBeauty(Kind::shoe);
}
void ZevoraController::FillAccessory() {
    FillNotBeauty(Kind::accessory);
}
void ZevoraController::FillFace() {
    FillNotBeauty(Kind::face);
}

std::vector<int32_t>* ZevoraController::NotBeautyBag(Kind kind) {
    if (!IsValidKind(kind)) return nullptr;
    return &listSetNotBeautyByKind[static_cast<size_t>(kind)];
}

// Draws a beauty set and takes it out of the bag. A pending set 23, 22 or 21 goes before the
// random draw, in that order. Its value is reset to 0 as it is used, so it is forced once; if
// several are pending, each call uses up one.
int ZevoraController::GetIdSetBeauty() {
    if (listSetBeautyCurrent.empty()) FillListCurrentBeauty();

    int32_t id = 0;
    if (OrluManager::SET_23() == 23) {
        OrluManager::SetSET_23(0);
        id = 23;
    } else if (OrluManager::SET_22() == 22) {
        OrluManager::SetSET_22(0);
        id = 22;
    } else if (OrluManager::SET_21() == 21) {
        OrluManager::SetSET_21(0);
        id = 21;
    } else if (!listSetBeautyCurrent.empty()) {
        int count = static_cast<int>(listSetBeautyCurrent.size());
        // With a bag of 3, 5 and 8, index 1 deals 5, and the removal below leaves 3 and 8 for
        // later draws.
        id = listSetBeautyCurrent[static_cast<size_t>(zv::random().Range(0, count))];
    } else {
        // Nothing drawable even after the refill: deal the first level's beauty set, which
        // the data rules guarantee to be a beauty set, rather than an empty card.
        id = sO_DataFirstPlaySet ? sO_DataFirstPlaySet->set2 : 1;
        if (!_warnedEmptyBeauty) {
            _warnedEmptyBeauty = true;
            zv::Log::Warning("LEVEL: no beauty set left to draw - dealing set " + std::to_string(id) +
                             " instead");
        }
    }
    // Forced and fallback ids did not come from the bag but may also be in it. Removing them here
    // keeps them from being drawn again before the next refill.
    if (Contains(listSetBeautyCurrent, id)) RemoveFirst(listSetBeautyCurrent, id);
    return id;
}

// Draws from one kind's own bag, so a set dealt for hair can still be dealt for shoes. A kind
// without a bag gets set 1.
int ZevoraController::GetIdSetNotBeauty(Kind _kind) {
    std::vector<int32_t>* bag = NotBeautyBag(_kind);
    if (!bag) return 1;
    auto refill = [this, _kind] { FillNotBeauty(_kind); };
    // The first level takes set1 out without a refill; with set1 the only not-beauty set
    // the bag is then empty at the next draw, so it is refilled before drawing.
    if (bag->empty()) refill();
    // Still empty after a refill means the not-beauty list itself is empty. The first-play set is
    // dealt instead, and the flag limits the warning to one per controller.
    if (bag->empty()) {
        int id = sO_DataFirstPlaySet ? sO_DataFirstPlaySet->set1 : 1;
        if (!_warnedEmptyNotBeauty) {
            _warnedEmptyNotBeauty = true;
            zv::Log::Warning("LEVEL: the catalogue has no not-beauty set - dealing set " +
                             std::to_string(id) + " instead");
        }
        return id;
    }
    size_t index = static_cast<size_t>(zv::random().Range(0, static_cast<int>(bag->size())));
    int32_t id = (*bag)[index];
    bag->erase(bag->begin() + static_cast<long>(index));
    // Refilling right after the last draw starts the next round. With sets 4 and 6, both are dealt
    // once before either repeats, but the last of one round may also open the next.
    if (bag->empty()) refill();
    return id;
}

// Set ids start at 1 while dataAds is indexed from 0, so id 7 reads entry 6. Without a catalogue,
// or with a kind or id out of range, the piece counts as unlocked.
bool ZevoraController::GetShowAds(Kind _kind, int _id) const {
    if (!dataItem || !IsValidKind(_kind) || _id < 1 || _id > dataItem->setCount()) return false;
    return dataItem->dataAds[static_cast<size_t>(_id - 1)].Locked(_kind);
}

// ---- the level

void ZevoraController::StartGame() {
    // The first play uses the prepared beauty set, which is then removed from the bag so that
    // later levels do not draw it again before a refill. If the set came from GetIdSetBeauty, it
    // is already out and the removal does nothing.
    if (PLAY_FIRST_TIME_LR()) {
        currentIDSetBeauty = sO_DataFirstPlaySet ? sO_DataFirstPlaySet->set2 : GetIdSetBeauty();
        RemoveFirst(listSetBeautyCurrent, currentIDSetBeauty);
    } else {
        currentIDSetBeauty = GetIdSetBeauty();
    }
    if (ICharacter* c = Character()) c->ResetCharacter();
    if (auto order = ABTestManager::so_OrderItemLevel()) {
        currentKind = order->GetFirstKindItem();
    } else {
        zv::Log::Error("LEVEL: no kind order - the level starts with hair");
        currentKind = Kind::hair;
    }
    RandomDataItem();
}

// Deals a pair for currentKind. The cards are hidden first and get their new data while hidden,
// before ShowItemDelay raises the event that announces them.
void ZevoraController::RandomDataItem() {
    if (IOption* left = LeftOption()) left->SetActiveOption(false);
    if (IOption* right = RightOption()) right->SetActiveOption(false);

    zv::TrackEntry* entry = nullptr;
    if (zv::SkeletonGraphic* sheep = skeletonSheep.get())
        entry = sheep->state().SetAnimation(0, "phai", false);
    // The listener belongs to this one track entry, so each deal attaches its own.
    if (entry) {
        zv::Weak<ZevoraController> self(this);
        entry->listener.complete = [self](zv::TrackEntry& e) {
            if (ZevoraController* c = self.get()) c->ZevoraController_Complete(e);
        };
    } else {
        // Without the presenter's deal nothing would ever let the cards be tapped.
        zv::Log::Warning("LEVEL: the presenter cannot play \"phai\" - the cards accept taps at once");
        Option::canPick = true;
    }

    DetectZevoraItem(currentKind);
    object().SetActive(true);
    StartRoutine(ShowItemDelay());
}

zv::Routine ZevoraController::ShowItemDelay() {
    // This wait is independent of the presenter's animation, so the cards may be on show before
    // canPick lets them be tapped.
    co_await zv::WaitForSeconds(0.4);
    if (so_ShowItem) so_ShowItem->Raise();
}

void ZevoraController::DetectZevoraItem(Kind _kind) {
    // The first-play flag stays set until the first level's last kind or a refresh, so until then
    // each kind is dealt the same prepared not-beauty set.
    if (PLAY_FIRST_TIME_LR() && sO_DataFirstPlaySet) {
        currentIDSetUgly = sO_DataFirstPlaySet->set1;
        // The prepared set leaves the bags of all kinds at once, so later levels start with the
        // other sets.
        for (Kind k : kAllKinds) RemoveFirst(*NotBeautyBag(k), currentIDSetUgly);
    } else {
        currentIDSetUgly = GetIdSetNotBeauty(_kind);
    }
    const bool a = GetShowAds(currentKind, currentIDSetUgly);
    const bool b = GetShowAds(currentKind, currentIDSetBeauty);
    // The left card is always free and the right one carries any lock. If only the not-beauty
    // piece is locked, the sides swap: beauty goes left for free and not-beauty goes right,
    // locked. If only beauty is locked, or both are, not-beauty is free on the left and beauty is
    // locked on the right.
    const bool swap = a && !b;

    // The reward is checked after the draw, so the drawn not-beauty set has left its bag even when
    // the earned piece replaces it.
    OrluManager* orlu = OrluManager::Instance();
    const bool reward = orlu && orlu->CheckReward(_kind);
    int leftSet, rightSet;
    bool lock;
    if (reward) {
        // The earned piece takes the not-beauty piece's place: it is offered free on the
        // left against the beauty piece, which is locked only when it is locked itself
        // (the drawn not-beauty piece is not shown, so its lock does not count).
        currentIDSetUgly = orlu->idSetRewardSave;
        leftSet = currentIDSetUgly;
        rightSet = currentIDSetBeauty;
        lock = b;
    } else {
        leftSet = swap ? currentIDSetBeauty : currentIDSetUgly;
        rightSet = swap ? currentIDSetUgly : currentIDSetBeauty;
        lock = a || b;
    }
    // This lifts the lock only. The sides chosen above stay, so a swapped pair remains swapped.
    if (ABTestManager::REMOVE_REWARD_AD_FIRST_OPEN_LEVEL() && GlobalFieldUtils::TIME_START_GAME_LEVEL() <= 1)
        lock = false;

    // The two sets' pages (parts and icons) load while the presenter deals.
    PrefetchSetPages(leftSet);
    PrefetchSetPages(rightSet);
    if (IOption* left = LeftOption()) left->SetDataOption(_kind, leftSet, false);
    if (IOption* right = RightOption()) right->SetDataOption(_kind, rightSet, lock);
}

// Runs when the presenter's deal completes. Taps open here, and the presenter goes back to a
// looping idle.
void ZevoraController::ZevoraController_Complete(zv::TrackEntry&) {
    if (zv::SkeletonGraphic* sheep = skeletonSheep.get()) sheep->state().SetAnimation(0, "idle", true);
    Option::canPick = true;
}

void ZevoraController::HandleEvent(zv::TrackEntry&, const zv::Event& e) {
    auto sound = AssetsUtils::so_DataSound();
    AudioManager* audio = AudioManager::Instance();
    if (!sound || !audio) return;
    // Events with other names make no sound.
    if (e.name == leftEvent) {
        audio->PlaySoundEffect(sound->soundLeft);
    } else if (e.name == rightEvent) {
        audio->PlaySoundEffect(sound->soundRight);
    }
}

// ---- outside events

void ZevoraController::OnSelectOptionDone(Kind kind, int id) {
    auto order = ABTestManager::so_OrderItemLevel();
    // Without a kind order there is no next kind to ask for, so the level is treated as finished.
    if (!order || order->CheckLastItem(kind)) {
        // Cleared only at the last kind, because DetectZevoraItem reads this state for each kind
        // of the first level.
        SetPLAY_FIRST_TIME_LR(true);
        // The result screen opens after the finale: its pages load meanwhile, and so do the
        // icons of the set its reward popup may show, which would otherwise be decoded the
        // moment the popup opens.
        if (screens)
            screens->LoadResultPages();
        else
            zv::PrefetchTextureGroups({"result"});
        if (auto rewardView = AssetsUtils::so_RewardView())
            PrefetchSetPages(rewardView->CURRENT_SET_REWARD());
    } else {
        currentKind = order->GetNextKindItem(kind);
        RandomDataItem();
    }
    if (ICharacter* c = Character()) c->ChangeCharacter(kind, id);
}

void ZevoraController::OnRefresh() {
    // A refresh raised while the controller's object is inactive is ignored, so it does not use up
    // a set from the bag.
    if (!object().activeInHierarchy()) return;
    // The first-play state has to end before the deal below, or DetectZevoraItem would hand out
    // the prepared set again. The beauty set being replaced does not go back into the bag.
    SetPLAY_FIRST_TIME_LR(true);
    currentIDSetBeauty = GetIdSetBeauty();
    RandomDataItem();
}

void ZevoraController::OnLeaveLevel() {
    // No pair shows and no card takes a tap until the next level deals.
    StopAllRoutines();
    Option::canPick = false;
}

void ZevoraController::OnClaimSetReward(int32_t id) {
    // FillListCurrentBeauty leaves reward sets out, so a claimed one is added directly and can be
    // drawn without waiting for a refill.
    listSetBeautyCurrent.push_back(id);
    if (OrluManager* orlu = OrluManager::Instance()) orlu->listKinds->clear();
}

void ZevoraController::OnUnlockNoelSkin(int32_t id) {
    // Leaves this id alone in the bag, so the next random draw gives it unless another id is added
    // first. Once it is drawn, the empty bag is refilled in the usual way.
    listSetBeautyCurrent.clear();
    listSetBeautyCurrent.push_back(id);
}

}  // namespace zevora
