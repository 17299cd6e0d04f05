// Gives a button the common click sound: on its first frame it hooks the button on its
// own object to the audio manager's click. All such buttons share one listener.
#pragma once

#include "platform/event/channel.h"
#include "platform/scene/component.h"

namespace zevora {

class PlayClickAudio : public zv::Component {
  protected:
    void Start() override;

  private:
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
