/*
 * Keeps a process-wide table from slot index to live object, which is how weak handles learn that
 * their target is gone. Construction claims a slot, taking a freed one first, and destruction
 * gives it back.
 */
#include "platform/scene/object.h"

namespace zv {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 is reserved so that a zeroed id is null.
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);
    return s;
}
std::vector<uint32_t>& freeList() {
    static std::vector<uint32_t> f;
    return f;
}

}  // namespace

Object::Object() {
    auto& s = slots();
    uint32_t index;
    if (!freeList().empty()) {
        index = freeList().back();
        freeList().pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = this;
    id_ = {index, s[index].generation};
}

Object::~Object() {
    auto& s = slots();
    s[id_.index].object = nullptr;
    // Raising the generation makes old ids stale: after {3, 1} dies, slot 3 is reused as {3, 2},
    // and find({3, 1}) gives null.
    s[id_.index].generation++;
    freeList().push_back(id_.index);
}

Object* Object::find(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace zv
