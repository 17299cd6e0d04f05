// The strip at the top of every screen that tells the player, while saves fail (a full
// disk, a folder that cannot be written), that progress cannot be saved and why. It does
// not hold the game: nothing is lost while it shows, since every change tries the save
// again and the quit names in the log whatever could still not be written. It goes away
// at the first save that works.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace zv {
class SceneObject;
class Text;
}  // namespace zv

namespace zevora {

class SaveProblemNotice : public zv::Component {
  public:
    // The strip (shown and hidden) and its line.
    zv::SceneObject* strip = nullptr;
    zv::Text* text = nullptr;

    // "Progress cannot be saved: the disk is full".
    static std::string TextFor(const std::string& reason);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void refresh();
    std::string shown_;
};

}  // namespace zevora
