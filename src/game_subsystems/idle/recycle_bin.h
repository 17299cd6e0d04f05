// The bin a dancer is dropped into to delete its look. It shows while a dancer is held
// and refuses every drop while the coin balance is 0 or less.
#pragma once

#include <memory>

#include "content/event_chanels.h"
#include "content/so_base.h"
#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {
class CanvasGroup;
class SceneObject;
}  // namespace zv

namespace zevora {

class SO_RecycleBinLogic : public SO_Base {
  public:
    // The bin's rectangle, in the dancers' local frame; set by RecycleBin.
    zv::Weak<zv::SceneObject> rectArea;

    // False with a balance of 0 or less; otherwise whether `_pos` lies strictly inside the bin.
    bool CheckCanRemove(zv::Vec2 _pos) const;
};

class RecycleBin : public zv::Component {
  public:
    std::shared_ptr<SO_RecycleBinLogic> sO_RecycleBinLogic;
    std::shared_ptr<::zevora::SO_Event_Bool_Chanel> SO_Event_Bool_Chanel;
    zv::CanvasGroup* canvasGroup = nullptr;

  protected:
    void Awake() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
