/*
 * Shows one kind and one of three progress states by switching image objects on and off. Each
 * state call sets all three markers, so the states may follow one another in any order. The done
 * state also plays a sound and loads an offset into a damped spring, which the frame update brings
 * back toward 0.
 */
#include "level/kind_make_up_ui.h"

#include "audio/audio_manager.h"
#include "content/assets_utils.h"
#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zevora {
namespace {
void Show(const zv::Weak<zv::Image>& img, bool on) {
    if (zv::Image* i = img.get()) i->object().SetActive(on);
}
}  // namespace

void KindMakeUpUI::SetKind(Kind kind) {
    if (zv::Text* t = textKind.get()) t->SetText(KindName(kind));
    Show(hair, kind == Kind::hair);
    Show(shirt, kind == Kind::shirt);
    Show(pant, kind == Kind::skirt);
    Show(accessory, kind == Kind::accessory);
    Show(shoe, kind == Kind::shoe);
    Show(face, kind == Kind::face);
}

void KindMakeUpUI::SetStateUnActive() {
    Show(frameWait, false);
    Show(frameDone, false);
    Show(tickDone, false);
}

void KindMakeUpUI::SetStateWait() {
    Show(frameWait, true);
    Show(frameDone, false);
    Show(tickDone, false);
}

void KindMakeUpUI::SetStateDone() {
    if (auto sound = AssetsUtils::so_DataSound())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundEffect(sound->itemPickDone);
    Show(frameWait, false);
    Show(frameDone, true);
    Show(tickDone, true);
    if (so_DataSpringFeel) currentScale = so_DataSpringFeel->offsetSpringFeel;
}

void KindMakeUpUI::Update() {
    // An offset of exactly 0 means no bounce is running, and the scale is left alone.
    if (!so_DataSpringFeel || currentScale == 0) return;
    SpringFeel::CalcDampedSpringMotionParams(springPram, zv::time().deltaTime(), so_DataSpringFeel->frequency,
                                             so_DataSpringFeel->dampingRatio);
    SpringFeel::UpdateDampedSpringMotion(currentScale, velScale, 0, springPram);
    zv::Vec3& s = object().rect().localScale;
    // Opposite signs squash and stretch: an offset of 0.2 gives a width of 0.8 and a height of
    // 1.2.
    s.x = 1 - currentScale;
    s.y = 1 + currentScale;
}

}  // namespace zevora
