/*
 * Maintains the object tree and turns activity changes into component callbacks. A parent's child
 * list, or the scene's root list, owns an object, so moving it hands that ownership over. attach
 * and refreshActive share the awoken_ and enabledCalled_ flags, which keep Awake to one run and
 * pair OnEnable with OnDisable. Tree and activity changes also mark the scene changed, so that it
 * gathers its update lists again.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace zv {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), rect_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then our own components: nothing outlives its parent.
    children_.clear();
    components_.clear();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    scene_.MarkChanged();
    // On an inactive object the component is only stored; refreshActive wakes it when the object
    // becomes active.
    if (!activeInHierarchy_) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled the component, or toggled the object so that OnEnable has already
    // run, so the state is read afresh.
    if (raw->enabled_ && activeInHierarchy_ && !raw->enabledCalled_) {
        raw->enabledCalled_ = true;
        raw->OnEnable();
        scene_.QueueStart(raw);
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk: a child whose own flag is off stays inactive when its
    // parent turns on, and its subtree is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_.MarkChanged();
    // Index loops: lifecycle callbacks may add components or children.
    if (now) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!activeInHierarchy_) break;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (!c->started_) scene_.QueueStart(c);
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                if (scene_.onComponentDisabled) scene_.onComponentDisabled(c);
                c->OnDisable();
            }
        }
    }
    // Passes the field, not the local value, because a callback above may have flipped it.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    // Moved out before the erase, which would otherwise destroy this object inside its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    scene_.MarkChanged();
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // Moving under a descendant would make a cycle cut off from the roots.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    Vec2 keep = rect_.position();
    Vec2 keepScale = rect_.lossyScale();
    float keepRotation = rect_.canvasRotation();
    std::unique_ptr<SceneObject> self = detach();
    parent_ = parent;
    (parent ? parent->children_ : scene_.roots_).push_back(std::move(self));
    scene_.MarkChanged();
    if (worldPositionStays) {
        // A canvas scale of 2 under a parent of scale 4 becomes a local 0.5; where the parent's
        // scale is 0, that axis keeps its local scale.
        Vec2 ps = parent ? parent->rect().lossyScale() : Vec2{1, 1};
        if (ps.x != 0) rect_.localScale.x = keepScale.x / ps.x;
        if (ps.y != 0) rect_.localScale.y = keepScale.y / ps.y;
        rect_.localRotation = keepRotation - (parent ? parent->rect().canvasRotation() : 0.f);
        rect_.SetPosition(keep);
    }
    // Runs last, so that callbacks see the new parent and the restored placement.
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

int SceneObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index is the final position, counted after the erase: moving A to 2 in A B C D gives B C
    // A D.
    list.insert(list.begin() + index, std::move(self));
    scene_.MarkChanged();
}

void SceneObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path gives this object. The first child with a matching name is taken without backing
// up, so with two children named a, a b under the second is not found by "a/b".
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

}  // namespace zv
