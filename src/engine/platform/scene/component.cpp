/*
 * Forwards a component's queries to its object and switches it on and off, keeping OnEnable and
 * OnDisable paired through enabledCalled_. Changes that affect who updates are reported with
 * MarkChanged, so the scene gathers its update lists again.
 */
#include "platform/scene/component.h"

#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace zv {

RectTransform& Component::rect() const {
    return object_->rect();
}
const std::string& Component::name() const {
    return object_->name();
}

void Component::Update() {
    noUpdate_ = true;
    if (object_) object_->scene().MarkChanged();
}

void Component::LateUpdate() {
    noLateUpdate_ = true;
    if (object_) object_->scene().MarkChanged();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyPending_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->scene().MarkChanged();
    // Without an active, awoken object just the flag changes; no callback runs now.
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        if (!started_) object_->scene().QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        // The scene's hook runs before OnDisable, the same order as in Scene::destroyNow.
        if (object_->scene().onComponentDisabled) object_->scene().onComponentDisabled(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Routines::Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    Routines::StopAll(this);
}

}  // namespace zv
