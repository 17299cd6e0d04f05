/*
 * Owns the tree of scene objects and drives its components through start, update, late update and
 * destruction passes. Roots and children are held by unique_ptr; the raw pointers handed out do
 * not own. Queues and update lists hold weak handles, so an entry whose target has died is
 * skipped. Destroy just queues, and RunDeferredDestruction carries it out, so objects do not
 * vanish under code still using them. A change count decides when the update lists are rebuilt.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/log/log.h"

namespace zv {

Scene::Scene() = default;

Scene::~Scene() {
    Teardown();
}

void Scene::DisableAll() {
    // Index loop from the back: a callback may add roots (they are disabled too, if after).
    for (size_t i = roots_.size(); i-- > 0;) {
        if (i >= roots_.size()) continue;
        SceneObject* r = roots_[i].get();
        if (!r->activeInHierarchy()) continue;
        r->activeSelf_ = false;
        r->refreshActive(false);
    }
}

void Scene::Teardown() {
    // Each root as if destroyed: OnDisable where still enabled, then OnDestroy.
    while (!roots_.empty()) destroyNow(roots_.back().get());
    pendingStart_.clear();
    pendingDestroyObjects_.clear();
    pendingDestroyComponents_.clear();
    updates_ = {};
    lateUpdates_ = {};
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    MarkChanged();
    raw->refreshActive(parent ? parent->activeInHierarchy() : true);
    return raw;
}

void Scene::RegisterTemplate(const std::string& name, TemplateFactory factory) {
    templates_[name] = std::move(factory);
}

bool Scene::HasTemplate(const std::string& name) const {
    return templates_.count(name) != 0;
}

SceneObject* Scene::Instantiate(const std::string& name, SceneObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("SCENE: no template named \"" + name + "\"");
        return nullptr;
    }
    // Build under an inactive staging root, so every component is wired before it wakes;
    // then move it to its parent, which creates and enables it at once.
    SceneObject* staging = CreateObject("[staging]");
    staging->SetActive(false);
    SceneObject* made = it->second(*this, staging);
    if (made) {
        if (made->parent() != staging) made->SetParent(staging, false);
        made->SetParent(parent, false);
    }
    // The result has left staging by now and survives; whatever else the factory left there goes,
    // also when it returned null.
    destroyNow(staging);
    return made;
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyPending_) return;
    // The flag keeps the object from being queued twice; the pointer stays valid until the
    // destruction pass.
    object->destroyPending_ = true;
    MarkChanged();
    pendingDestroyObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    // isActiveAndEnabled turns false with this flag, so updates stop at once, though the component
    // lives until the deferred pass.
    component->destroyPending_ = true;
    MarkChanged();
    pendingDestroyComponents_.push_back(component);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEach([&](SceneObject& o) {
        if (!found && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEach([&](SceneObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
    });
    return out;
}

SceneObject* Scene::FindByPath(std::string_view path, bool includeInactive) const {
    SceneObject* found = nullptr;
    bool isPath = path.find('/') != std::string_view::npos;
    ForEach(
        [&](SceneObject& o) {
            if (found) return;
            if (isPath) {
                // A path matches whole or as a tail that begins at a name: "Panel/Title" finds
                // "Root/Panel/Title", where the character before the tail is '/', but not
                // "Root/SidePanel/Title", where it is 'e'.
                std::string p = o.path();
                if (p == path ||
                    (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                     p[p.size() - path.size() - 1] == '/'))
                    found = &o;
            } else if (o.name() == path) {
                found = &o;
            }
        },
        includeInactive);
    return found;
}

namespace {
// Parents come before children, and an inactive object hides its whole subtree unless
// includeInactive is set. childCount is read each round, so children appended by fn are visited
// too.
void visit(SceneObject& o, const std::function<void(SceneObject&)>& fn, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    fn(o);
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), fn, includeInactive);
}
}  // namespace

void Scene::ForEach(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    for (size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i], fn, includeInactive);
}

void Scene::QueueStart(Component* c) {
    pendingStart_.push_back(c);
}

void Scene::RunStarts() {
    // Components enabled during a Start wait for the next frame's start phase.
    std::vector<Weak<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& w : batch) {
        Component* c = w.get();
        // A component disabled before its turn is dropped here; SetEnabled queues it again. One
        // queued twice starts once, since started_ is set before Start runs.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // gatherUpdatable takes started components, so the lists must be rebuilt for this one to
        // get its first update.
        MarkChanged();
        c->Start();
    }
}

std::vector<Weak<Component>>& Scene::updatable(bool late) {
    Updatable& u = late ? lateUpdates_ : updates_;
    // The list is reused while the change count stands still; the update and late update lists
    // each remember their own count.
    if (u.gatheredAt != changes_) {
        u.list.clear();
        for (size_t i = 0; i < roots_.size(); ++i) gatherUpdatable(*roots_[i], late, u.list);
        u.gatheredAt = changes_;
    }
    return u.list;
}

void Scene::gatherUpdatable(SceneObject& o, bool late, std::vector<Weak<Component>>& out) {
    if (!o.activeInHierarchy()) return;
    // Components whose class has no Update (or LateUpdate) of its own are left out.
    for (auto& c : o.components_)
        if (c->started_ && c->enabled_ && !c->destroyPending_ && !(late ? c->noLateUpdate_ : c->noUpdate_))
            out.push_back(c.get());
    for (size_t i = 0; i < o.childCount(); ++i) gatherUpdatable(*o.child(i), late, out);
}

void Scene::RunUpdates() {
    // Walked by index: the list stays as gathered for this pass even if an update changes
    // who updates (the next pass gathers again).
    auto& list = updatable(false);
    // The state is checked again at the call because an earlier update in this pass may have
    // disabled or destroyed the component.
    for (size_t i = 0; i < list.size(); ++i)
        if (Component* c = list[i].get(); c && c->isActiveAndEnabled()) c->Update();
}

void Scene::RunLateUpdates() {
    auto& list = updatable(true);
    for (size_t i = 0; i < list.size(); ++i)
        if (Component* c = list[i].get(); c && c->isActiveAndEnabled()) c->LateUpdate();
}

void Scene::destroyNow(Component* c) {
    if (c->enabledCalled_) {
        // Cleared first, so a SetEnabled(false) made by the callbacks does not run OnDisable
        // again.
        c->enabledCalled_ = false;
        if (onComponentDisabled) onComponentDisabled(c);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    SceneObject* owner = c->object_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    // Erasing the owning pointer deletes c, so c must not be used after this.
    if (it != list.end()) list.erase(it);
    MarkChanged();
}

void Scene::destroyNow(SceneObject* object) {
    // Disable the subtree first (OnDisable, routines stop), then OnDestroy everywhere.
    if (object->activeInHierarchy()) {
        object->activeSelf_ = false;
        object->refreshActive(false);
    }
    std::function<void(SceneObject&)> destroyAll = [&](SceneObject& o) {
        // Children get OnDestroy before their parent's components, and the memory is freed after
        // the walk, so callbacks can still reach the rest of the subtree.
        for (size_t i = 0; i < o.childCount(); ++i) destroyAll(*o.child(i));
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
    };
    destroyAll(*object);
    std::unique_ptr<SceneObject> owned = object->detach();
    owned.reset();
}

void Scene::RunDeferredDestruction() {
    // Repeats because OnDestroy may queue more; a round works on lists taken out of the members,
    // so new requests wait for the next round.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& w : comps)
            if (Component* c = w.get()) destroyNow(c);
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        // If a parent and its child are both queued and the parent goes first, the child is
        // deleted with it and its handle reads empty.
        for (auto& w : objs)
            if (SceneObject* o = w.get()) destroyNow(o);
    }
}

}  // namespace zv
