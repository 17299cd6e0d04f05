// A boost button of the stage screen. A use is free once every 300 seconds per button
// (the moment of the last free use is stored, so the wait goes on across restarts); in
// between a use costs a rewarded video. After each use the button is busy for `timeBoost`
// seconds, shown by a shrinking overlay, and refuses taps with a notice. The advert icon
// shows only while a use would cost a video.
#pragma once

#include "content/reward_for.h"
#include "widgets/button_call_back.h"

namespace zv {
class Image;
class Text;
}  // namespace zv

namespace zevora {

class IScreenNavigator;

class ButtonBoost : public ButtonCallBack {
  public:
    static constexpr int TIMECOUNTDOWN = 300;

    zv::Image* fade = nullptr;
    zv::Image* iconAds = nullptr;
    RewardFor rewardFor = RewardFor::BoostMoney;
    zv::Text* textTime = nullptr;
    int id = 0;
    // Seconds the button stays busy after a use; never shorter than the boost itself.
    int timeBoost = 5;
    bool canBoost = true;
    // Real seconds since start of the last use; -1000 lets the first use through.
    float timeLastBoost = -1000;
    IScreenNavigator* screens = nullptr;  // the notice, and the claim popup of the coin boost

    void OnClick() override;
    virtual void FuncBoost();
    // No stored free use yet, or more than 300 seconds since it.
    bool CheckFree() const;
    void StartCountTime();
    std::string storedKey() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // How long the boost itself runs (seconds); 0 for an instant one.
    virtual int boostDuration() const { return 0; }

  private:
    friend zv::Routine CountTime(ButtonBoost* self);
};

}  // namespace zevora
