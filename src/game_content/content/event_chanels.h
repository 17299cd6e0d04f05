// The game's four event channel classes. Each logical channel is one shared asset; the
// components that raise and those that listen hold the same instance.
#pragma once

#include "content/kind.h"
#include "content/so_base.h"
#include "platform/event/channel.h"

namespace zevora {

template <class... Args>
class SO_EventChannelBase : public SO_Base {
  public:
    using Callback = typename zv::Channel<Args...>::Callback;
    // The listener keeps the connection; destroying it removes the callback. `key`
    // identifies the subscriber for Unsubscribe.
    zv::Connection Subscribe(Callback cb, const void* key = nullptr) {
        return _listeners.Subscribe(std::move(cb), key);
    }
    void Unsubscribe(const void* key) { _listeners.Unsubscribe(key); }
    void Raise(Args... args) const { _listeners.Raise(args...); }
    // A disabled or unloaded channel forgets its listeners.
    void OnDisable() override { _listeners.Clear(); }
    size_t listenerCount() const { return _listeners.listenerCount(); }

  private:
    zv::Channel<Args...> _listeners;
};

class SO_EventChanel : public SO_EventChannelBase<> {};
class SO_Event_Bool_Chanel : public SO_EventChannelBase<bool> {};
class SO_Event_Int_Chanel : public SO_EventChannelBase<int> {};
class SO_Event_Kind_Chanel : public SO_EventChannelBase<Kind, int> {};

}  // namespace zevora
