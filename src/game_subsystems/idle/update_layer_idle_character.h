// Draw order of one stage's dancers: every frame the dancers nearer the bottom of the
// screen are drawn over those behind them. Other children of the layer (coin texts) come
// after the listed dancers, so they draw over all of them.
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {
class SceneObject;
}

namespace zevora {

class IUpdateLayer {
  public:
    virtual ~IUpdateLayer() = default;
    virtual void AddCharacter(zv::SceneObject* transform) = 0;
    virtual void RemoveCharacter(zv::SceneObject* transform) = 0;
    // The layer itself: parent of the stage's dancers and coin texts.
    virtual zv::SceneObject* GetTrans() = 0;
};

class UpdateLayerIdleCharacter : public zv::Component, public IUpdateLayer {
  public:
    std::vector<zv::Weak<zv::SceneObject>> characters;

    // Appends, without a duplicate check.
    void AddCharacter(zv::SceneObject* transform) override;
    // Removes the first occurrence, if any.
    void RemoveCharacter(zv::SceneObject* transform) override;
    zv::SceneObject* GetTrans() override { return &object(); }

  protected:
    void Update() override;
};

}  // namespace zevora
