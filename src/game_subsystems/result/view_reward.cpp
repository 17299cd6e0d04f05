/*
 * Tracks the best view count of the tier and turns the milestones it passes into item rewards.
 * StartData shows the stored best and switches off the earned milestones, UpdateViewBar moves the
 * bar during the count, and SetTopViewCurrent books the final count and fills listRewards, which
 * ShowRewardClaim passes to the popup. The best and earned counts persist in the preferences;
 * milestones and mileStoneRewards are matched by index.
 */
#include "result/view_reward.h"

#include "content/assets_utils.h"
#include "content/so_reward_view.h"
#include "core/screen_navigator.h"
#include "idle/orlu_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "result/view_result.h"

namespace zevora {

int32_t ViewReward::TOP_VIEW_CURRENT() {
    return zv::prefs().GetInt("TOP_VIEW_CURRENT", 0);
}
void ViewReward::SetTOP_VIEW_CURRENT(int32_t v) {
    zv::prefs().SetInt("TOP_VIEW_CURRENT", v);
}
int32_t ViewReward::COUNT_REWARD_VIEW_EARNED() {
    return zv::prefs().GetInt("COUNT_REWARD_VIEW_EARNED", 0);
}
void ViewReward::SetCOUNT_REWARD_VIEW_EARNED(int32_t v) {
    zv::prefs().SetInt("COUNT_REWARD_VIEW_EARNED", v);
}

namespace {
// The tier's top as a float; a garbled stored top of 0 or less reads as the first tier's,
// so ratios stay finite.
float TierTop(int32_t top) {
    return top > 0 ? static_cast<float>(top) : 100000.0f;
}
}  // namespace

void ViewReward::Awake() {
    mileStoneRewards = object().GetAllInChildren<IMileStoneReward>(true);
    textViewTop = object().GetInChildren<ITextTopView>(true);
}

void ViewReward::OnDisable() {
    if (viewBar) viewBar->fillAmount = 0;
}

void ViewReward::StartData() {
    const int32_t best = TOP_VIEW_CURRENT();
    if (textViewTop)
        textViewTop->SetTopViewCurrent(best,
                                       static_cast<float>(best) / TierTop(ViewResult::MAX_VIEW_COUNT()));
    const int32_t earned = COUNT_REWARD_VIEW_EARNED();
    for (size_t i = 0; i < mileStoneRewards.size(); ++i) {
        mileStoneRewards[i]->SetActive(static_cast<int32_t>(i) >= earned);
        mileStoneRewards[i]->SetOnGift(false);
    }
}

void ViewReward::UpdateViewBar(int _view) {
    const float ratio = static_cast<float>(_view) / TierTop(ViewResult::MAX_VIEW_COUNT());
    if (viewBar) viewBar->fillAmount = ratio;
    if (textViewTop) textViewTop->SetTopViewCurrent(_view, ratio);
    // Gifts are only switched on here; StartData switches them off before the next count.
    for (size_t i = 0; i < milestones.size() && i < mileStoneRewards.size(); ++i)
        if (ratio > milestones[i]) mileStoneRewards[i]->SetOnGift(true);
}

void ViewReward::SetTopViewCurrent(int _topViewNew) {
    OrluManager* orlu = OrluManager::Instance();
    listRewards->clear();
    if (orlu) orlu->listKinds->clear();
    if (TOP_VIEW_CURRENT() < _topViewNew) SetTOP_VIEW_CURRENT(_topViewNew);
    auto rewardView = AssetsUtils::so_RewardView();
    const int32_t top = ViewResult::MAX_VIEW_COUNT();
    // Resumes at the first unearned milestone, and a negative stored count skips the loop. Take
    // milestones of 0.25, 0.5 and 0.75, one of them earned, and a best of 60000 out of 100000: 0.6
    // passes 0.5 but not 0.75, so one reward is added and the earned count becomes 2.
    for (int32_t i = COUNT_REWARD_VIEW_EARNED(); i >= 0 && i < static_cast<int32_t>(milestones.size()); ++i) {
        if (static_cast<float>(TOP_VIEW_CURRENT()) / TierTop(top) > milestones[static_cast<size_t>(i)]) {
            SetCOUNT_REWARD_VIEW_EARNED(COUNT_REWARD_VIEW_EARNED() + 1);
            if (rewardView) listRewards->push_back(rewardView->GetKindRewardByIndex(i));
        }
    }
    // Read before ClaimSet, so the popup gets the id of the set that was current when these
    // rewards were earned.
    saveIdReward = rewardView ? rewardView->CURRENT_SET_REWARD() : 0;
    // Completes the tier: the earned count restarts at 0 and the best is cut to the top. Once
    // ViewResult has raised 100000 to 1000000, that best stands at a tenth of the new tier.
    if (TOP_VIEW_CURRENT() >= top) {
        SetTOP_VIEW_CURRENT(top);
        SetCOUNT_REWARD_VIEW_EARNED(0);
        if (rewardView)
            rewardView->ClaimSet(rewardView->CURRENT_SET_REWARD());
        else
            zv::Log::Error("RESULT: no view-reward sets - a completed tier unlocks nothing");
        if (orlu) orlu->listKinds->clear();
        if (textViewTop) textViewTop->ResetData();
        for (IMileStoneReward* m : mileStoneRewards) m->ResetData();
    }
}

void ViewReward::ShowRewardClaim(std::function<void()> _callback) {
    // Without rewards the callback runs at once; otherwise it is handed on with the popup request.
    if (listRewards->empty()) {
        if (_callback) _callback();
        return;
    }
    if (screens)
        screens->ActiveRewardPopup(saveIdReward, *listRewards, std::move(_callback));
    else
        zv::Log::Error("RESULT: no screen flow to show the reward popup");
    if (OrluManager* orlu = OrluManager::Instance()) {
        orlu->listKinds = listRewards;
        orlu->idSetRewardSave = saveIdReward;
    }
}

}  // namespace zevora
