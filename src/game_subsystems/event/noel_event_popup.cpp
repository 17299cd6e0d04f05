/*
 * Holds the event's point and calendar rules and the popup that draws them. The static functions
 * work from the stored preferences and the local clock, so the button and the result strip can ask
 * them without a popup instance. Awake turns the segment heights into a table with one bar height
 * per point. OnEnable then looks up the height for the stored points, saves it, lights the cards
 * whose threshold it reaches and scrolls the content. The table and CardThreshold have to agree,
 * because heights from one are compared with thresholds from the other.
 */
#include "event/noel_event_popup.h"

#include <algorithm>

#include "core/global_field_utils.h"
#include "core/wiring.h"
#include "event/reward_ui_noel.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "services/ab_test_manager.h"

namespace zevora {

namespace {
constexpr float kBarBase = 70;  // the bar's height before the first point
}

const std::array<int, kEventRewards>& NoelEventPopup::point() {
    return EventPoints();
}

zv::Ticks NoelEventPopup::startEvent() {
    return EventWindowAt(zv::time().localNow()).start;
}
zv::Ticks NoelEventPopup::endEvent() {
    return EventWindowAt(zv::time().localNow()).end;
}

bool NoelEventPopup::InTimeEvent() {
    // Read once, so the window is chosen for the same moment that is tested against it.
    zv::Ticks now = zv::time().localNow();
    EventWindow w = EventWindowAt(now);
    return GlobalFieldUtils::IsBetween(now, w.start, w.end);
}

std::string NoelEventPopup::CalculateTimeEvent() {
    if (!InTimeEvent()) return "";
    zv::Ticks left = endEvent() - zv::time().localNow();
    return FormatTime(static_cast<int>(left / zv::kTicksPerSecond));
}

// Leftover seconds are dropped: 273900 gives 3 days (259200), then 4 hours (14400), then 5 minutes
// (300), so "3d:4h:5m".
std::string NoelEventPopup::FormatTime(int totalSeconds) {
    int d = totalSeconds / 86400;
    int h = (totalSeconds % 86400) / 3600;
    int m = (totalSeconds % 3600) / 60;
    return std::to_string(d) + "d:" + std::to_string(h) + "h:" + std::to_string(m) + "m";
}

int NoelEventPopup::GetIndexReward() {
    int points = COUNT_POINT_EVENT();
    const auto& p = point();
    for (int i = 0; i < kEventRewards; ++i)
        if (points < p[i]) return i + 1;
    return -1;
}

int NoelEventPopup::GetYProgress(int _index) {
    if (_index < 1 || _index > kEventRewards) return -1;
    const auto& p = point();
    // Reward 3 spans 6 to 11 points, so its size is 5; reward 1 has no predecessor and starts from
    // 0.
    return p[_index - 1] - (_index >= 2 ? p[_index - 2] : 0);
}

int NoelEventPopup::GetXProgress(int _index) {
    if (_index < 1 || _index > kEventRewards) return -1;
    // The segment starts at the previous reward's threshold (0, 2, 6, 11, 16).
    return COUNT_POINT_EVENT() - (_index >= 2 ? point()[_index - 2] : 0);
}

int NoelEventPopup::COUNT_POINT_EVENT() {
    return zv::prefs().GetInt("COUNT_POINT_EVENT_NOEL", 0);
}
void NoelEventPopup::SetCOUNT_POINT_EVENT(int value) {
    zv::prefs().SetInt("COUNT_POINT_EVENT_NOEL", value);
}
float NoelEventPopup::heightCurrent() {
    return zv::prefs().GetFloat("HEIGHT_CURRENT_NOEL_POINT", kBarBase);
}
void NoelEventPopup::SetheightCurrent(float value) {
    zv::prefs().SetFloat("HEIGHT_CURRENT_NOEL_POINT", value);
}

// Shares a segment's height equally among its points, so entry n - 1 is the height after n points.
// With the default heights the first segment adds 100 / 2 twice, giving 120 and 170, and the
// second adds 110 / 4 = 27.5 four times, ending at 280.
std::vector<float> NoelEventPopup::BuildHeights(const std::array<float, kEventRewards>& heights) {
    const auto& p = point();
    std::vector<float> out;
    out.reserve(static_cast<size_t>(p.back()));
    float last = kBarBase;
    for (int j = 0; j < kEventRewards; ++j) {
        int segment = p[j] - (j > 0 ? p[j - 1] : 0);
        for (int k = 0; k < segment; ++k) {
            last = last + heights[j] / static_cast<float>(segment);
            out.push_back(last);
        }
    }
    return out;
}

// Card 1 gives 100 + (110 + 70) = 280, the height the table reaches at 6 points. Float sums depend
// on their order, so regrouping these additions could shift a threshold past the bar height it is
// compared with.
float NoelEventPopup::CardThreshold(const std::array<float, kEventRewards>& heights, int r) {
    if (r <= 0) return heights[0] + kBarBase;
    float sum = heights[static_cast<size_t>(r)];
    for (int i = r - 1; i >= 1; --i) sum = sum + heights[static_cast<size_t>(i)];
    return heights[0] + (sum + kBarBase);
}

void NoelEventPopup::Awake() {
    CheckWired(buttonX != nullptr, "NoelEventPopup", "buttonX");
    CheckWired(rectBarProgress != nullptr, "NoelEventPopup", "rectBarProgress");
    CheckWired(rect != nullptr, "NoelEventPopup", "rect");
    CheckWired(textTimeleft != nullptr, "NoelEventPopup", "textTimeleft");
    CheckWired(rewardUINoel.size() == kEventRewards, "NoelEventPopup", "rewardUINoel");
    if (buttonX) _connections += buttonX->onClick.Subscribe([this] { OnExit(); }, this);
    for (RewardUINoel* card : rewardUINoel)
        if (card) card->FillById();
    // OnEnable skips its lookup while this table is empty and falls back to the saved height.
    heightCalculate = BuildHeights(heights);
}

void NoelEventPopup::OnEnable() {
    Popup::OnEnable();
    int points = COUNT_POINT_EVENT();
    if (!heightCalculate.empty()) {
        // Point n sits at entry n - 1; the clamp keeps the index inside the table for 0 points and
        // for counts beyond the last threshold.
        size_t at =
            static_cast<size_t>(std::clamp(points - 1, 0, static_cast<int>(heightCalculate.size()) - 1));
        SetheightCurrent(heightCalculate[at]);
    }
    float shown = heightCurrent();
    if (rectBarProgress) rectBarProgress->rect().sizeDelta.y = shown;
    // At 6 points the bar is 280 high, so cards 0 and 1 (170 and 280) are lit and card 2 (390) is
    // left as it is. The loop is bounded by both sizes, since the card list may be wired with a
    // different length.
    for (int r = 0; r < static_cast<int>(rewardUINoel.size()) && r < kEventRewards; ++r)
        if (rewardUINoel[static_cast<size_t>(r)] && shown >= CardThreshold(heights, r))
            rewardUINoel[static_cast<size_t>(r)]->SetActive(true);
    // The content moves 26 units per point: 10 points bring it from 669 to 409.
    if (rect) zv::DOAnchorPosY(rect, size - 26.0f * static_cast<float>(points), 0.5f).SetUpdate(true);
    corTimeLeft.Stop();
    corTimeLeft = StartRoutine(RefreshTimeLeft());
}

zv::Routine NoelEventPopup::RefreshTimeLeft() {
    while (true) {
        if (!ABTestManager::ACTIVE_EVENT_NOEL()) co_return;
        if (textTimeleft) textTimeleft->SetText("Time Left : " + CalculateTimeEvent());
        co_await zv::WaitForSeconds(60);
    }
}

}  // namespace zevora
