/*
 * Follows one press from pointer down to pointer up and sends the matching events to components
 * found by raycast. Process looks up the handlers once, at the press, and holds them weakly, so
 * drags and the release reach the pressed object's handlers wherever the pointer has moved. Reset
 * clears this state before a new press and after a release.
 */
#include "platform/ui/event_system.h"

#include "platform/scene/scene.h"
#include "platform/ui/raycaster.h"

namespace zv {

namespace {

// The nearest component on the object or an ancestor that handles T and is running.
template <class T>
Component* findHandler(SceneObject* o) {
    // Each event type is searched for separately, so a child may take the press while its ancestor
    // takes the click.
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled() && !o->destroyPending()) return c.get();
    return nullptr;
}

template <class T>
T* as(const Weak<Component>& w) {
    // Checked at every send, since the handler may have been destroyed or disabled after the
    // press; the event is then dropped, not passed to another component.
    Component* c = w.get();
    return (c && c->isActiveAndEnabled()) ? dynamic_cast<T*>(c) : nullptr;
}

}  // namespace

void EventSystem::Reset() {
    pressing_ = false;
    pressHit_.reset();
    down_.reset();
    up_.reset();
    click_.reset();
    drag_.reset();
}

PointerEventData EventSystem::eventData(const Input& input) const {
    PointerEventData e;
    e.position = input.canvasPosition();
    e.delta = e.position - lastPos_;
    e.pressPosition = pressPos_;
    e.screenPosition = input.screenPosition();
    e.layer = layer_;
    // This is the object hit at the press, not the one under the pointer now.
    e.hitObject = pressHit_.get();
    return e;
}

void EventSystem::Process(Scene& scene, const Input& input) {
    Vec2 pos = input.canvasPosition();
    bool pressedNow = input.pointerDown();
    if (pressedNow) {
        Reset();
        pressing_ = true;
        // Equal positions give the down event a delta of zero.
        pressPos_ = lastPos_ = pos;
        layer_ = 0;
        auto hits = RaycastAll(scene, pos);
        if (!hits.empty()) {
            SceneObject* top = hits.front().object;
            pressHit_ = top;
            layer_ = hits.front().layer;
            down_ = findHandler<IPointerDownHandler>(top);
            up_ = findHandler<IPointerUpHandler>(top);
            click_ = findHandler<IPointerClickHandler>(top);
            drag_ = findHandler<IDragHandler>(top);
            if (auto* h = as<IPointerDownHandler>(down_)) h->OnPointerDown(eventData(input));
        }
    }
    if (!pressing_) return;
    if (!pressedNow && pos != lastPos_) {
        if (auto* h = as<IDragHandler>(drag_)) h->OnDrag(eventData(input));
        // Updated after the handler because eventData measures the delta from it: moving from (10,
        // 10) to (13, 14) reports (3, 4).
        lastPos_ = pos;
    }
    // Not an alternative to the press branch, so a tap that goes down and up within one frame
    // still gets both events and its click.
    if (input.pointerUp()) {
        PointerEventData e = eventData(input);
        if (auto* h = as<IPointerUpHandler>(up_)) h->OnPointerUp(e);
        if (Component* pressedClick = click_.get()) {
            // Casts again after OnPointerUp, so changes made by that handler count. Handlers are
            // compared, not hit objects: pressing a button's label and releasing on its icon is
            // still a click.
            auto hits = RaycastAll(scene, pos);
            SceneObject* top = hits.empty() ? nullptr : hits.front().object;
            if (top && findHandler<IPointerClickHandler>(top) == pressedClick)
                if (auto* h = as<IPointerClickHandler>(click_)) h->OnPointerClick(e);
        }
        Reset();
    }
}

}  // namespace zv
