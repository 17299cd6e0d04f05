// The loading screen: fills its bar over timeLoading seconds of game time, lets the
// app-open advertisement show (or not), then opens the first playable screen.
#pragma once

#include "core/first_open.h"
#include "platform/scene/component.h"

namespace zv {
class Image;
class SceneObject;
class Text;
}  // namespace zv

namespace zevora {

class LoadingPanel : public zv::Component {
  public:
    static constexpr const char* KEY_FIRST_OPEN_NEW = kFirstOpenNewKey;

    float timeLoading = 3;
    zv::Image* imageLine = nullptr;
    zv::SceneObject* rectSon = nullptr;  // rides on the bar's tip
    zv::Text* text = nullptr;
    int indexTextLoading = 0;

    // True while "FIRST_OPEN_NEW" is absent.
    static bool FIRST_OPEN_NEW();

    void Loading();
    void LoadingDone();
    // A new player (no coins) goes into a level, a returning one to the idle stage.
    void ActionDone();

  protected:
    void Start() override;

  private:
    void OnBarUpdate();
};

}  // namespace zevora
