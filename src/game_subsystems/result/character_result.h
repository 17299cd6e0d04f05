// The model on the result screen: shows the finished look, fades with its group, and hands
// the look to the idle roster.
#pragma once

#include "content/data_character.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {
class SkeletonGraphic;
class CanvasGroup;
}  // namespace zv

namespace zevora {

class ICharacterResult {
  public:
    virtual ~ICharacterResult() = default;
    virtual void ShowResult(const DataCharacter* _data) = 0;
    virtual void EndShow() = 0;
    virtual bool ClothesNoel() = 0;
};

class CharacterResult : public zv::Component, public ICharacterResult {
  public:
    DataCharacter dataCharacter;
    zv::Weak<zv::SkeletonGraphic> skeleton;
    zv::Weak<zv::CanvasGroup> canvasGroup;

    // With a look: shows the model, keeps the look and saves it to the roster; then dresses
    // the skeleton with the look kept. Null shows nothing new.
    void ShowResult(const DataCharacter* _data) override;
    void EndShow() override;
    // Skirt and shirt both from the Christmas sets (ids above 23).
    bool ClothesNoel() override;

  protected:
    void Awake() override;
};

}  // namespace zevora
