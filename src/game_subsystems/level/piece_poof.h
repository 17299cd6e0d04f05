// A puff of cloud and a sparkle on the play-screen model where a landed piece appears: at the
// middle of the pieces that piece's part skin puts on the model, in this frame's pose.
#pragma once

#include <optional>

#include "content/event_chanels.h"
#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"

namespace zv {
class ParticleBurst;
class Skeleton;
class SkeletonGraphic;
}  // namespace zv

namespace zevora {

// The middle of the bounds of every piece of the part skin of `kind` and `id` on the posed
// skeleton, in skeleton units; nothing when the data has no such skin or it is empty.
std::optional<zv::Vec2> PieceCentre(const zv::Skeleton& skeleton, Kind kind, int id);

class PiecePoof : public zv::Component {
  public:
    std::shared_ptr<SO_Event_Kind_Chanel> so_chanel_selectOptionDone;  // option landed
    zv::Weak<zv::SkeletonGraphic> skeletonCharacter;
    // Bursts on child objects of the model's object: moved to the piece and played.
    zv::Weak<zv::ParticleBurst> poof, sparkle;

  protected:
    void Awake() override;

  private:
    void OnLanded(Kind kind, int id);
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
