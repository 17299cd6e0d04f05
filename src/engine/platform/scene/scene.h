// The scene: root objects, the canvas size they are laid out in, templates ("prefabs")
// as named factories, lookups, and the per-frame lifecycle phases the engine drives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/scene_object.h"

namespace zv {

class Scene {
  public:
    using TemplateFactory = std::function<SceneObject*(Scene&, SceneObject* parent)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Logical canvas size in reference units (the rectangle roots are laid out in).
    Vec2 canvasSize() const { return canvasSize_; }
    void SetCanvasSize(Vec2 size) { canvasSize_ = size; }

    // New active object under `parent` (or a root), as the last child.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

    // Templates: factories registered by name; Instantiate builds a fresh copy.
    void RegisterTemplate(const std::string& name, TemplateFactory factory);
    bool HasTemplate(const std::string& name) const;
    SceneObject* Instantiate(const std::string& name, SceneObject* parent = nullptr);

    // Deferred to the end of the frame: disable, then destroy.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);

    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t i) const { return roots_[i].get(); }

    // First object active in the hierarchy with the tag, in hierarchy order.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // By name or "a/b/c" path from a root; active objects only unless includeInactive.
    SceneObject* FindByPath(std::string_view path, bool includeInactive = false) const;

    template <class T>
    T* FindFirstOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto part = r->GetAllInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    // Visits every object depth-first in draw order (parents before children).
    void ForEach(const std::function<void(SceneObject&)>& fn, bool includeInactive = false) const;

    // ---- frame phases, called by the engine in this order
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDeferredDestruction();

    // ---- the end of the scene
    // The application quits: every live component is disabled (OnDisable), roots from the
    // last to the first, in each parents before children, as a deactivation runs. Objects
    // stay in place, so quit handlers and the final save still find them.
    void DisableAll();
    // Destroys every object now, roots from the last to the first: OnDisable of what is
    // still enabled (parents before children), then OnDestroy of every component that
    // woke (children before parents), then the objects are freed. The engine calls it
    // before its own services go; the destructor calls it too.
    void Teardown();

    // Called by the lifecycle when a component becomes enabled before it started.
    void QueueStart(Component* c);

    // Hook run for every component that is disabled or destroyed (stops its routines).
    std::function<void(Component*)> onComponentDisabled;

  private:
    friend class SceneObject;
    friend class Component;
    // Who updates is gathered again only after something that decides it changed: an
    // object made, moved, reordered, (de)activated or freed; a component added, enabled,
    // disabled, started, destroyed, or found to have no Update (or LateUpdate) of its own.
    void MarkChanged() { ++changes_; }
    std::vector<Weak<Component>>& updatable(bool late);
    void gatherUpdatable(SceneObject& o, bool late, std::vector<Weak<Component>>& out);
    void destroyNow(SceneObject* object);
    void destroyNow(Component* component);

    Vec2 canvasSize_{1080, 1920};
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::map<std::string, TemplateFactory> templates_;
    std::vector<Weak<Component>> pendingStart_;
    std::vector<Weak<SceneObject>> pendingDestroyObjects_;
    std::vector<Weak<Component>> pendingDestroyComponents_;
    struct Updatable {
        std::vector<Weak<Component>> list;
        uint64_t gatheredAt = ~uint64_t{0};
    };
    uint64_t changes_ = 0;
    Updatable updates_, lateUpdates_;
};

}  // namespace zv
