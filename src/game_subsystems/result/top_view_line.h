// The marker of the tier's best count on the view bar: moves along the bar and shows the
// count, only ever forward during one count.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "result/result_interfaces.h"

namespace zv {
class SceneObject;
class Text;
}  // namespace zv

namespace zevora {

class TopViewLine : public zv::Component, public ITextTopView {
  public:
    float minPosX = 0;  // the marker's anchored x at 0 views
    float maxPosX = 0;  // and at the tier's top
    zv::SceneObject* rect = nullptr;
    zv::Text* textTopView = nullptr;
    int32_t current = 0;

    void SetTopViewCurrent(int _topView, float _ratio) override;
    void ResetData() override { current = 0; }
};

}  // namespace zevora
