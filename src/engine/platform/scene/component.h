// Behaviour attached to a scene object, with the lifecycle the game relies on:
//   Awake      the first time its object is active in the hierarchy
//   OnEnable   each time it becomes active-and-enabled
//   Start      once, just before its first Update
//   Update / LateUpdate   every frame while active-and-enabled
//   OnDisable  when it stops being active-and-enabled (its routines are stopped here)
//   OnDestroy  when destroyed (destruction is deferred to the end of the frame)
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/object.h"

namespace zv {

class SceneObject;
class RectTransform;
class Routine;
class RoutineHandle;

class Component : public Object {
  public:
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    RectTransform& rect() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy and enabled: updates run, routines may run.
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }

    // What the UI pass asks of every component each frame, known without a cast.
    enum class Role : uint8_t { Other, Graphic, CanvasGroup };
    Role role() const { return role_; }
    bool started() const { return started_; }

    // Starts a timed routine hosted by this component. It runs synchronously up to its
    // first wait; disabling or destroying the host stops it for good.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

  protected:
    Component() = default;
    explicit Component(Role role) : role_(role) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the class has none of its own, so the scene stops
    // calling them (a class that overrides them never reaches these).
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    Role role_ = Role::Other;
};

}  // namespace zv
