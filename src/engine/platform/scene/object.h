// Identity for everything a weak handle may point at (scene objects, components, assets
// that live in the scene). Ids carry a generation, so a handle to a destroyed object reads
// empty even when its slot has been reused.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace zv {

struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a zeroed id is null
    uint32_t generation = 0;
    constexpr explicit operator bool() const { return index != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }

    // True while the object exists; false for ids of destroyed objects.
    static Object* find(ObjectId id);

  private:
    ObjectId id_;
};

// Weak handle: reads empty once the target is destroyed. Never dangles.
template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* p) : ptr_(p), id_(idOf(p)) {}  // NOLINT

    T* get() const { return (id_ && Object::find(id_) != nullptr) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return id_ == o.id_; }
    void reset() { *this = Weak(); }
    ObjectId id() const { return id_; }

  private:
    // Interfaces (IOption, ...) are not Objects themselves; the component behind them is.
    static ObjectId idOf(T* p) {
        if (!p) return {};
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(p)->objectId();
        } else if constexpr (std::is_polymorphic_v<T>) {
            const Object* o = dynamic_cast<const Object*>(p);
            return o ? o->objectId() : ObjectId{};
        } else {
            static_assert(std::is_polymorphic_v<T>, "Weak<T> needs an Object or a polymorphic interface");
            return {};
        }
    }

    T* ptr_ = nullptr;
    ObjectId id_{};
};

}  // namespace zv
