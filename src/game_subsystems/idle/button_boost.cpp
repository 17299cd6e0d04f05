/*
 * Runs two separate clocks for a boost button. The stored wall-clock moment decides whether a use
 * is free, and the engine's time since start decides whether the button is still busy. A free tap
 * stores the moment, restarts the countdown routine and runs FuncBoost; a tap during the wait runs
 * FuncBoost only from the video callback. The routine writes the countdown text, while Update
 * drives the overlay, the advert icon and the busy state.
 */
#include "idle/button_boost.h"

#include <algorithm>
#include <string>

#include "core/screen_navigator.h"
#include "idle/stored_moment.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zevora {

namespace {
void show(zv::Component* c, bool on) {
    if (c) c->object().SetActive(on);
}
}  // namespace

// The countdown to the next free use, once a second of real time.
zv::Routine CountTime(ButtonBoost* self) {
    // Read once and then kept locally. With no stored moment the elapsed time counts as the full
    // 300 seconds, so the routine ends on its first pass.
    auto moment = ReadStoredMoment(self->storedKey());
    show(self->textTime, true);
    while (true) {
        int64_t elapsed =
            moment ? (zv::time().localNow() - *moment) / zv::kTicksPerSecond : ButtonBoost::TIMECOUNTDOWN;
        // A clock set back (a day, a year, to 1970) would leave the last free use in the
        // future and the wait without end: it counts from now instead, five minutes at most.
        if (elapsed < 0) {
            StoreMomentNow(self->storedKey());
            moment = zv::time().localNow();
            elapsed = 0;
        }
        if (elapsed >= ButtonBoost::TIMECOUNTDOWN) {
            show(self->fade, false);
            show(self->textTime, false);
            self->canBoost = true;
            co_return;
        }
        // With 100 seconds elapsed, 200 are left and the text reads "free 3:20".
        int64_t left = ButtonBoost::TIMECOUNTDOWN - elapsed;
        if (self->textTime)
            self->textTime->SetText("free " + std::to_string(left / 60) + ":" + std::to_string(left % 60));
        co_await zv::WaitForSecondsRealtime(1);
    }
}

std::string ButtonBoost::storedKey() const {
    return "SAVE_TIME_BOOSTER" + std::to_string(id);
}

void ButtonBoost::Awake() {
    ButtonCallBack::Awake();
    // Keeps the busy time at least as long as the boost: a default of 5 with a 60-second boost
    // becomes 60, so a second use cannot overlap the first.
    timeBoost = std::max(timeBoost, boostDuration());
}

void ButtonBoost::OnEnable() {
    if (!CheckFree()) {
        StartCountTime();
        return;
    }
    canBoost = true;
    show(fade, false);
    show(textTime, false);
}

bool ButtonBoost::CheckFree() const {
    auto elapsed = SecondsSinceStoredMoment(storedKey());
    return !elapsed || *elapsed > TIMECOUNTDOWN;
}

void ButtonBoost::StartCountTime() {
    // Stops the previous countdown first, otherwise two routines would write the same text.
    StopAllRoutines();
    StartRoutine(CountTime(this));
}

void ButtonBoost::OnClick() {
    if (!canBoost) {
        if (screens) screens->ActiveNotEnoughMoneyPopup("This Booster is in use !");
        return;
    }
    if (CheckFree()) {
        // Must come before StartCountTime, because the routine reads the stored moment as it
        // begins and would otherwise see the old one.
        StoreMomentNow(storedKey());
        StartCountTime();
        FuncBoost();
        return;
    }
    // Bought with a video: the next free use does not move.
    zv::Weak<ButtonBoost> self(this);
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowVideo(
            [self] {
                if (ButtonBoost* b = self.get()) b->FuncBoost();
            },
            rewardFor);
}

// Overrides call this first: the time stamp is what makes Update show the button as busy.
void ButtonBoost::FuncBoost() {
    timeLastBoost = static_cast<float>(zv::time().timeSinceStart());
}

void ButtonBoost::Update() {
    const float t = static_cast<float>(zv::time().timeSinceStart()) - timeLastBoost;
    if (t > static_cast<float>(timeBoost)) {
        canBoost = true;
        show(iconAds, !CheckFree());
        show(fade, false);
        return;
    }
    canBoost = false;
    show(iconAds, false);
    show(fade, true);
    // The overlay shrinks from full to empty: 15 seconds into a 60-second boost it is filled to
    // 0.75.
    if (fade) fade->SetFillAmount(1.0f - t / static_cast<float>(timeBoost));
}

}  // namespace zevora
