// One option card: shows a piece's icon, an advertisement badge while locked, and picks on
// a tap (a locked card only after its rewarded video). A pick runs a fixed one-second
// sequence that ends with both cards hidden and the icon handed to the flight.
// While a card does not take taps yet (the presenter still deals) it is dimmed, brightens
// once it does, and a tap on it gives a small shake: "not yet".
#pragma once

#include <memory>

#include "content/event_chanels.h"
#include "core/spring_feel.h"
#include "core/wiring.h"
#include "level/i_option.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class Button;
class Image;
class ParticleBurst;
class SceneObject;
}  // namespace zv

namespace zevora {

// The scale that fits an icon of w × h pixels: the longer side becomes 220, except that an
// icon smaller than 220 both ways is drawn smaller still (m / 220, never enlarged).
float OptionIconScale(float w, float h);

class Option : public zv::Component, public IOption {
  public:
    // Taps count only while true: set by the controller when a deal's presenter animation
    // completes, cleared at every pick. Shared by both cards.
    static bool canPick;

    zv::Weak<zv::Button> ButtonOption;
    Kind kind = Kind::hair;
    int id = 0;
    bool ads = false;
    zv::Weak<zv::SceneObject> adsIcon;
    zv::Weak<zv::Image> iconItem;
    std::shared_ptr<SO_Event_Int_Chanel> so_ClickPick;
    std::shared_ptr<SO_EventChanel> so_CharacterPick;
    std::shared_ptr<SO_EventChanel> so_ShowItem;
    std::shared_ptr<SO_EventChanel> so_chanel_leaveLevel;  // a pick under way is dropped
    bool rightOption = false;
    zv::Weak<zv::ParticleBurst> bubbleEffect;
    SpringFeel::tDampedSpringMotionParams springPram;
    std::shared_ptr<SO_DataSpringFeel> so_DataSpringFeel;
    float currentScale = 0;
    float velScale = 0;
    // The flying icon (handed over by the play screen's builder).
    InterfaceRef<IItemPickAnim> itemPickAnimRef;

    void SetDataOption(Kind _kind, int _id, bool _ads) override;
    void SetActiveOption(bool _active) override;
    void OnClickOption();
    void PickOption();

    // 0 dimmed (not tappable yet) to 1 ready; eased over a fifth of a second.
    float readiness() const { return _readiness; }
    bool shaking() const { return _shakeTime > 0; }

  protected:
    void Awake() override;
    void OnEnable() override;
    // The squash runs after the wobble's update, so it prevails while it moves.
    void LateUpdate() override;

  private:
    zv::Routine WaitForPick();
    IItemPickAnim* ItemPickAnim();
    ISpringEffectOption* SpringEffect();

    void UpdateReadiness(float dt);

    zv::Weak<zv::Image> _cardImage;
    float _readiness = 1;
    float _shakeTime = 0;  // seconds of "not yet" shake left
    bool _picked = false;  // this card was chosen: it stays bright until it hides
    zv::Weak<zv::Component> _springEffectOption;
    bool _springLooked = false;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
