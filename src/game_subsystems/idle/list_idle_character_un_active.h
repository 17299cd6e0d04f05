// The waiting-looks button: it offers the newest unplaced look of the roster, shows how
// many wait, and a press starts dragging that look onto the shown stage. Hidden while no
// look waits and while one is being dragged.
#pragma once

#include <array>
#include <memory>

#include "content/event_chanels.h"
#include "idle/data_save.h"
#include "platform/event/channel.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace zv {
class CanvasGroup;
class SceneObject;
class SkeletonGraphic;
class Text;
}  // namespace zv

namespace zevora {

class IListIdleCharacterUnActive {
  public:
    virtual ~IListIdleCharacterUnActive() = default;
    virtual void CheckShowList() = 0;
    virtual void HideList() = 0;
};

class ListIdleCharacterUnActive : public zv::Component,
                                  public IListIdleCharacterUnActive,
                                  public zv::IPointerDownHandler {
  public:
    zv::Text* textNumberIdleCharacterUnActive = nullptr;
    // The look offered: the last unplaced entry of the roster (null when none waits).
    std::shared_ptr<DataSaveCharacter> dataFirstIdleCharacter;
    zv::SkeletonGraphic* skeleton = nullptr;
    zv::CanvasGroup* _canvasGroup = nullptr;
    std::shared_ptr<::zevora::SO_Event_Bool_Chanel> SO_Event_Bool_Chanel;
    std::array<zv::SceneObject*, 3> parrentCharacterIdle{};

    void CheckShowList() override;
    void HideList() override;
    // The press: the offered look leaves the button and follows the finger.
    void OnClickBtn();
    void OnPointerDown(const zv::PointerEventData&) override { OnClickBtn(); }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    zv::CanvasGroup* group();
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
