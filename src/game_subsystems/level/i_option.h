// The roles the level's components play for one another: a card that offers a piece, the
// wobble of a locked card, the dressed character and the flying icon.
#pragma once

#include <memory>
#include <vector>

#include "content/kind.h"
#include "platform/math/vec.h"
#include "platform/resources/sprite.h"
#include "platform/scene/object.h"

namespace zv {
class SceneObject;
}

namespace zevora {

class IOption {
  public:
    virtual ~IOption() = default;
    virtual void SetDataOption(Kind _kind, int _id, bool _ads) = 0;
    virtual void SetActiveOption(bool _active) = 0;
};

class ISpringEffectOption {
  public:
    virtual ~ISpringEffectOption() = default;
    virtual void MakeEffect() = 0;
};

class ICharacter {
  public:
    virtual ~ICharacter() = default;
    virtual void ChangeCharacter(Kind _kind, int _id) = 0;
    virtual void ResetCharacter() = 0;
};

class IItemPickAnim {
  public:
    virtual ~IItemPickAnim() = default;
    // `_startPos` is a canvas position; `_item` may be empty (a placeholder flies then).
    virtual void SetSprite(Kind _kind, int _id, std::shared_ptr<zv::Sprite> _item, zv::Vec2 _startPos,
                           float _scale) = 0;
    // The slots' objects, in slot order; their positions are read when a flight starts.
    virtual void SetListTarget(std::vector<zv::Weak<zv::SceneObject>> _listTarget) = 0;
};

}  // namespace zevora
