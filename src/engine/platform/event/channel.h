// Event channels: a shared list of callbacks, so that who raises and who reacts share
// only the channel. Subscribe appends (twice means called twice) and returns the
// listener's connection: destroying or resetting it removes that one callback, so a
// component that holds its connections never leaves a listener behind. Unsubscribe(key)
// removes the most recently added occurrence of a key; Raise calls the list as it stood
// when the raise began, in order. Clear() empties it (the channel asset being disabled or
// unloaded). A connection may outlive its channel: it then has nothing to remove.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zv {

namespace detail {
// What a connection needs of its channel, whatever the channel's arguments.
class ChannelCore {
  public:
    virtual ~ChannelCore() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// One subscription. Move-only; disconnects when destroyed or assigned over.
class [[nodiscard]] Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ChannelCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Connection(Connection&& other) noexcept
        : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    // True until disconnected (the channel may have cleared or dropped the callback).
    bool connected() const { return id_ != 0 && !core_.expired(); }

  private:
    std::weak_ptr<detail::ChannelCore> core_;
    uint64_t id_ = 0;
};

// The connections of one listener, released together (a component's member, or the
// ones it makes in OnEnable and drops in OnDisable).
class Connections {
  public:
    Connections& operator+=(Connection c) {
        list_.push_back(std::move(c));
        return *this;
    }
    void Clear() { list_.clear(); }
    size_t size() const { return list_.size(); }

  private:
    std::vector<Connection> list_;
};

template <class... Args>
class Channel {
  public:
    using Callback = std::function<void(Args...)>;

    Channel() = default;
    // A channel is one shared list: copies would split it.
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // `key` identifies the callback for Unsubscribe (usually the subscribing object);
    // a null key can never be unsubscribed by key, only through its connection.
    Connection Subscribe(Callback cb, const void* key = nullptr) {
        auto next = std::make_shared<List>(*core_->list);
        uint64_t id = ++core_->lastId;
        next->push_back({std::move(cb), key, id});
        core_->list = std::move(next);
        return Connection(core_, id);
    }

    void Unsubscribe(const void* key) {
        const List& list = *core_->list;
        if (list.empty() || key == nullptr) return;
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].key == key) {
                core_->eraseAt(i);
                return;
            }
    }

    void Raise(Args... args) const {
        // The list is read once; changes during the raise apply from the next raise.
        std::shared_ptr<const List> snapshot = core_->list;
        for (auto& entry : *snapshot) entry.callback(args...);
    }

    void Clear() { core_->list = std::make_shared<List>(); }
    size_t listenerCount() const { return core_->list->size(); }

  private:
    struct Entry {
        Callback callback;
        const void* key;
        uint64_t id;
    };
    using List = std::vector<Entry>;
    struct Core final : detail::ChannelCore {
        std::shared_ptr<List> list = std::make_shared<List>();
        uint64_t lastId = 0;
        void eraseAt(size_t i) {
            auto next = std::make_shared<List>(*list);
            next->erase(next->begin() + static_cast<long>(i));
            list = std::move(next);
        }
        void Remove(uint64_t id) override {
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i].id == id) {
                    eraseAt(i);
                    return;
                }
        }
    };
    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace zv
