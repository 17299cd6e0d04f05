// A component whose channel or reference was not handed to it says so once, when it wakes,
// naming itself and the missing field, instead of silently doing nothing later.
#pragma once

#include <string>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zevora {

// Returns `wired`; logs "<component>: <field> is not wired" when it is false.
inline bool CheckWired(bool wired, const char* component, const char* field) {
    if (!wired) zv::Log::Error(std::string(component) + ": " + field + " is not wired");
    return wired;
}

// A collaborator handed over by the builder as the interface it is used through. It reads
// empty once the component behind it is destroyed, so a hand-over never dangles.
template <class I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    template <class T>
    InterfaceRef(T* component)  // NOLINT: handed over as the component itself
        : host_(static_cast<zv::Component*>(component)), iface_(component) {}

    I* get() const { return host_.get() ? iface_ : nullptr; }
    zv::Component* host() const { return host_.get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    zv::Weak<zv::Component> host_;
    I* iface_ = nullptr;
};

}  // namespace zevora
