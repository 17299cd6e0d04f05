// Pools of objects that come and go often (idle dancers, floating coin texts, result
// effects, reward icons): taken from and returned to a pool kept per template instead of
// being created and destroyed each time. Templates are the scene's named factories.
#pragma once

#include <map>
#include <memory>
#include <stack>
#include <string>

#include "core/singleton_dont_destroy.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace zevora {

class Pool;

// Marks an object made by a pool, naming that pool, so it can be returned by itself.
class PoolIdentify : public zv::Component {
  public:
    Pool* pool = nullptr;
};

class Pool {
  public:
    Pool(const std::string& templateName, int initQuantify);

    zv::SceneObject* Spawn(zv::Vec2 position, float rotation);
    void Despawn(zv::SceneObject* obj);

    int32_t nextId = 0;
    std::string type;
    std::stack<zv::Weak<zv::SceneObject>> inactive;
    zv::Weak<zv::SceneObject> templateContainer;
    std::string templateName;
};

class SmartPool : public SingletonDontDestroy<SmartPool> {
  public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // False (and nothing done) for an unknown template or one that already has a pool.
    static bool Init(const std::string& templateName, int quantify);
    static Pool* GetPool(const std::string& templateName);
    // An active copy at `position` (canvas units) and `rotation` (degrees).
    static zv::SceneObject* Spawn(const std::string& templateName, zv::Vec2 position, float rotation = 0);
    static void Despawn(zv::SceneObject* obj);

    std::map<std::string, std::unique_ptr<Pool>> pools;
};

// Returns its own object to its pool `time` seconds of game time after each activation.
class DeSpawnByTime : public zv::Component {
  public:
    float time = 1;

  protected:
    void OnEnable() override;
};

}  // namespace zevora
