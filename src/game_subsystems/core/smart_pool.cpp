/*
 * Keeps one pool per template and moves objects between active use and that pool's stack of
 * inactive ones. Spawning finds or makes the pool, then reuses a parked copy or instantiates a new
 * one and tags it with its pool. Despawning follows that tag back, so callers need not name the
 * template, and the timed component returns its object by the same path.
 */
#include "core/smart_pool.h"

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/routine/routine.h"

namespace zevora {

Pool::Pool(const std::string& name, int) : templateName(name) {
    zv::SceneObject* container = zv::scene().CreateObject(name + "_pool");
    if (SmartPool* owner = SmartPool::Instance()) container->SetParent(&owner->object(), false);
    templateContainer = container;
}

zv::SceneObject* Pool::Spawn(zv::Vec2 position, float rotation) {
    zv::SceneObject* obj = nullptr;
    while (!inactive.empty() && !obj) {
        obj = inactive.top().get();  // a copy destroyed meanwhile reads empty and is skipped
        inactive.pop();
    }
    if (!obj) {
        obj = zv::scene().Instantiate(templateName, templateContainer.get());
        if (!obj) return nullptr;
        // Pads numbers below 10: the first copy of "Coin" is "Coin_00" and the eleventh "Coin_10".
        obj->SetName(templateName + (nextId < 10 ? "_0" : "_") + std::to_string(nextId));
        ++nextId;
        PoolIdentify* id = obj->Get<PoolIdentify>();
        if (id) {
            zv::Log::Message("PoolIdentify exist in object: " + obj->name());
        } else {
            id = obj->AddComponent<PoolIdentify>();
        }
        // A plain pointer is enough because the manager's map holds pools by unique_ptr, so their
        // addresses stay put as the map grows.
        id->pool = this;
        obj->SetParent(templateContainer.get(), false);
    }
    obj->rect().SetPosition(position);
    obj->rect().localRotation = rotation;
    // Activated last, so that code run on enabling finds the object already in its new place.
    obj->SetActive(true);
    return obj;
}

void Pool::Despawn(zv::SceneObject* obj) {
    obj->SetActive(false);
    inactive.push(obj);
    // The user may have moved the object under another parent; this brings it back to the
    // container.
    obj->SetParent(templateContainer.get(), false);
}

bool SmartPool::Init(const std::string& templateName, int quantify) {
    SmartPool* self = Instance();
    if (!self || templateName.empty() || !zv::scene().HasTemplate(templateName)) return false;
    if (self->pools.count(templateName)) return false;
    self->pools[templateName] = std::make_unique<Pool>(templateName, quantify);
    return true;
}

Pool* SmartPool::GetPool(const std::string& templateName) {
    // The result is ignored because false also means that the pool already exists; the lookup
    // below decides.
    Init(templateName, DEFAULT_POOL_SIZE);
    SmartPool* self = Instance();
    if (!self) return nullptr;
    auto it = self->pools.find(templateName);
    return it == self->pools.end() ? nullptr : it->second.get();
}

zv::SceneObject* SmartPool::Spawn(const std::string& templateName, zv::Vec2 position, float rotation) {
    Pool* pool = GetPool(templateName);
    if (!pool) {
        zv::Log::Error("POOL: no template named \"" + templateName + "\" to spawn");
        return nullptr;
    }
    return pool->Spawn(position, rotation);
}

void SmartPool::Despawn(zv::SceneObject* obj) {
    if (!obj) return;
    PoolIdentify* id = obj->Get<PoolIdentify>();
    // An object that no pool made has nowhere to return to, so it is destroyed instead.
    if (!id || !id->pool) {
        zv::Log::Error(obj->name() + " is not exist pool. It will be destroyed");
        zv::scene().Destroy(obj);
        return;
    }
    id->pool->Despawn(obj);
}

namespace {
zv::Routine despawnAfter(DeSpawnByTime* self, float seconds) {
    co_await zv::WaitForSeconds(seconds);
    SmartPool::Despawn(&self->object());
}
}  // namespace

void DeSpawnByTime::OnEnable() {
    StartRoutine(despawnAfter(this, time));
}

}  // namespace zevora
