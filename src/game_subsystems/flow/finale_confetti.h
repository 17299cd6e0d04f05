// Confetti that rains while the finale banner of the end of a level shows. The banner's own
// scale says when: it is 0 at rest and grown by the end-of-level animation data, so that data
// alone keeps the finale's timing, and putting the layout back at the next level start (which
// shrinks the banner to 0 again) clears the confetti.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace zv {
class ParticleBurst;
}

namespace zevora {

class FinaleConfetti : public zv::Component {
  public:
    std::vector<zv::Weak<zv::ParticleBurst>> bursts;
    float shownAbove = 0.05f;  // banner scale from which it counts as shown

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Clear();
    bool shown_ = false;
};

}  // namespace zevora
