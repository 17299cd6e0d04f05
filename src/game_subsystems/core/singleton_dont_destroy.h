// Persistent singleton base for the game's long-lived managers:
//   class AudioManager : public SingletonDontDestroy<AudioManager> { ... };
//   AudioManager* audio = AudioManager::Instance();   // may be null after shutdown
// The first read finds the active instance placed in the scene, or creates an object
// "[singleton]<TypeName>" holding a new one. Once the instance is destroyed, Instance()
// returns nothing (with a warning) for the rest of the run.
#pragma once

#include <mutex>
#include <string>

#include "content/run_statics.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/scene/component.h"

namespace zevora {

// "zevora::AudioManager" → "AudioManager".
std::string ShortTypeName(const char* mangled);

template <class T>
class SingletonDontDestroy : public zv::Component {
  public:
    static T* Instance() {
        registerReset();
        if (applicationIsQuitting) {
            zv::Log::Warning("[Singleton] Instance '" + typeName() +
                             "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(lock());
        if (!_instance.get()) {
            _instance = zv::scene().template FindFirstOfType<T>(false);
            if (zv::scene().template FindAllOfType<T>(false).size() > 1) {
                zv::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!_instance.get()) {
                zv::SceneObject* holder = zv::scene().CreateObject("[singleton]" + typeName());
                _instance = holder->AddComponent<T>();
                dontDestroyOnLoad = true;
            }
        }
        return _instance.get();
    }

    static bool ApplicationIsQuitting() { return applicationIsQuitting; }
    static bool CreatedBySingleton() { return dontDestroyOnLoad; }

  protected:
    // Registers the reset too: an instance placed in the scene may never have been asked
    // for, and the next run must not inherit its flag.
    void OnDestroy() override {
        registerReset();
        applicationIsQuitting = true;
    }

  private:
    static std::string typeName() { return ShortTypeName(typeid(T).name()); }
    static std::mutex& lock() {
        static std::mutex m;
        return m;
    }
    static void registerReset() {
        static bool registered = RunStatics::OnReset([] {
            _instance.reset();
            applicationIsQuitting = false;
            dontDestroyOnLoad = false;
        });
        (void)registered;
    }

    static inline zv::Weak<T> _instance;
    static inline bool applicationIsQuitting = false;
    static inline bool dontDestroyOnLoad = false;
};

}  // namespace zevora
