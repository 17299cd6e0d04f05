// The Christmas event popup (a Popup): a vertical progress bar that grows with the event
// points, the five reward cards beside it and the time left. Also the event's calendar and
// point rules, which the result strip, the event button and the tuned switch ask.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/event_calendar.h"
#include "platform/event/channel.h"
#include "platform/routine/routine.h"
#include "platform/time/clock.h"
#include "widgets/popup.h"

namespace zv {
class Button;
class SceneObject;
class Text;
}  // namespace zv

namespace zevora {

class RewardUINoel;

class NoelEventPopup : public Popup {
  public:
    zv::Button* buttonX = nullptr;
    std::vector<RewardUINoel*> rewardUINoel;  // card r belongs to reward index r + 1
    std::array<float, kEventRewards> heights{100, 110, 110, 110, 140};  // pixel height of each segment
    zv::SceneObject* rectBarProgress = nullptr;                         // its height shows the points
    std::vector<float> heightCalculate;                                 // bar height after 1 ... 26 points
    float size = 669;                 // the content's anchored y at 0 points
    zv::SceneObject* rect = nullptr;  // the scrolled content (bar and cards)
    zv::Text* textTimeleft = nullptr;
    zv::RoutineHandle corTimeLeft;

    // Cumulative points at which reward 1 ... 5 is reached (2, 6, 11, 16, 26).
    static const std::array<int, kEventRewards>& point();
    // The current window's first and last moment (local clock readings).
    static zv::Ticks startEvent();
    static zv::Ticks endEvent();
    // startEvent <= now <= endEvent, both ends included, now being the local clock reading.
    static bool InTimeEvent();
    // The time left ("3d:4h:5m"), or "" outside the window.
    static std::string CalculateTimeEvent();
    static std::string FormatTime(int totalSeconds);
    // The reward (1 ... 5) the next point counts towards; -1 once every point is collected.
    static int GetIndexReward();
    // Size of a reward's segment, and the points already in it (-1 for an index outside 1 ... 5).
    static int GetYProgress(int _index);
    static int GetXProgress(int _index);
    // Points collected ("COUNT_POINT_EVENT_NOEL").
    static int COUNT_POINT_EVENT();
    static void SetCOUNT_POINT_EVENT(int value);
    // The bar height last shown ("HEIGHT_CURRENT_NOEL_POINT", 70 by default).
    static float heightCurrent();
    static void SetheightCurrent(float value);

    // Bar height after each point, accumulated one point at a time in single precision.
    static std::vector<float> BuildHeights(const std::array<float, kEventRewards>& heights);
    // The bar height at which card r shows as reached: 70 plus segments 0 ... r, in single
    // precision as h0 + ((...(hr + hr-1) + ... + h1) + 70).
    static float CardThreshold(const std::array<float, kEventRewards>& heights, int r);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    zv::Routine RefreshTimeLeft();
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
