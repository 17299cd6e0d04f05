// One dancer: a saved look standing on a stage. It dances, shows a coin text every second
// and on every paid tap, and can be dragged: dropped inside a placement area it stays
// there, outside every area it snaps back, into the bin it is deleted. A dancer fresh
// from the waiting list becomes a dancer only when dropped inside an area on a stage with
// a free slot; otherwise the look goes back to the list (and a full stage offers a slot).
#pragma once

#include <memory>

#include "content/event_chanels.h"
#include "idle/data_save.h"
#include "platform/event/channel.h"
#include "platform/math/vec.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace zv {
class SceneObject;
class SkeletonGraphic;
}  // namespace zv

namespace zevora {

class IScreenNavigator;
class SO_RecycleBinLogic;

// One world unit of the stage's camera in canvas units (half-height 10 units over the
// 1920-unit reference canvas): the coin texts' offsets are given in world units.
constexpr float kCanvasUnitsPerWorldUnit = 96.0f;

class IIdleCharacter {
  public:
    virtual ~IIdleCharacter() = default;
    virtual void SetFollowCursor(bool _follow) = 0;
    virtual void SetDataCharacter(std::shared_ptr<DataSaveCharacter> _data) = 0;
    virtual void SetRectPos(zv::Vec2 _rectPos) = 0;
    virtual zv::SceneObject* GetRectPos() = 0;
    virtual void SetIdleCharacterNew() = 0;
};

class IdleCharacter : public zv::Component,
                      public IIdleCharacter,
                      public zv::IPointerDownHandler,
                      public zv::IPointerUpHandler {
  public:
    // The roster entry shown (the very entry of the roster, shared).
    std::shared_ptr<DataSaveCharacter> dataSaveCharacter;
    zv::SkeletonGraphic* skeleton = nullptr;
    bool followCursor = false;
    zv::Vec2 vector{};
    zv::RoutineHandle currentMakeMoney;
    bool newIdleCharacter = false;
    zv::Vec2 offsetFollow{};
    std::shared_ptr<SO_Event_Bool_Chanel> so_selectOrUnSelect;
    std::shared_ptr<::zevora::SO_RecycleBinLogic> SO_RecycleBinLogic;
    zv::Vec2 lastPos{};
    IScreenNavigator* screens = nullptr;  // the slot offer on a full stage

    void SetFollowCursor(bool _follow) override { followCursor = _follow; }
    // Dresses the dancer in the entry's look; a shown entry starts its coin texts.
    void SetDataCharacter(std::shared_ptr<DataSaveCharacter> _data) override;
    void SetRectPos(zv::Vec2 _rectPos) override;
    zv::SceneObject* GetRectPos() override;
    void SetIdleCharacterNew() override { newIdleCharacter = true; }
    // Clears the dancer and returns it to its pool.
    void ResetWhenRePool();

    void OnPointerDown(const zv::PointerEventData& e) override;
    void OnPointerUp(const zv::PointerEventData&) override {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool shown() const { return dataSaveCharacter && dataSaveCharacter->show; }
    void startMakeMoney();
    void spawnCoinText(bool tap);
    zv::Vec2 pointerInCanvas() const;
    void releaseStanding();
    void releaseNew();
    void selected(bool on) const;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
