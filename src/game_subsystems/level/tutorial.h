// The first level's tutorial: a pointing hand over the cards until the first tap, with the
// refresh button held back until then (it pops in after the tap).
#pragma once

#include <memory>
#include <vector>

#include "content/event_chanels.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {
class SceneObject;
}

namespace zevora {

class Tutorial : public zv::Component {
  public:
    std::vector<zv::Weak<zv::SceneObject>> unActiveObj;
    std::vector<zv::Weak<zv::SceneObject>> ActiveObj;
    std::shared_ptr<SO_Event_Int_Chanel> so_ClickOption;
    zv::Weak<zv::SceneObject> refreshItem;

  protected:
    void OnEnable() override;

  private:
    void callBack(int side);
    zv::Connection _clickOption;  // until the first tap; released with the component
};

}  // namespace zevora
