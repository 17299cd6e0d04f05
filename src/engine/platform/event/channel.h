// Event channels: a shared list of callbacks, so that who raises and who reacts share
// only the channel. Subscribe appends (twice means called twice); Unsubscribe removes the
// most recently added occurrence of a key; Raise calls the list as it stood when the raise
// began, in order. Clear() empties it (the channel asset being disabled or unloaded).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zv {

template <class... Args>
class Channel {
public:
    using Callback = std::function<void(Args...)>;

    // `key` identifies the callback for Unsubscribe (usually the subscribing object);
    // a null key can never be unsubscribed individually.
    void Subscribe(Callback cb, const void* key = nullptr) {
        auto next = std::make_shared<List>(*list_);
        next->push_back({std::move(cb), key});
        list_ = std::move(next);
    }

    void Unsubscribe(const void* key) {
        if (list_->empty()) return;
        for (size_t i = list_->size(); i-- > 0;)
            if ((*list_)[i].key == key && key != nullptr) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<long>(i));
                list_ = std::move(next);
                return;
            }
    }

    void Raise(Args... args) const {
        // The list is read once; changes during the raise apply from the next raise.
        std::shared_ptr<const List> snapshot = list_;
        for (auto& entry : *snapshot) entry.callback(args...);
    }

    void Clear() { list_ = std::make_shared<List>(); }
    size_t listenerCount() const { return list_->size(); }

private:
    struct Entry {
        Callback callback;
        const void* key;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace zv
