/*
 * Keeps attachments in an ordered map keyed by slot index and name; lookups pass a string_view
 * pair, which the map's transparent comparator accepts without copying the name.
 */
#include "platform/skeleton/skin.h"

namespace zv {

void Skin::SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment) {
    entries_.insert_or_assign(Key{slotIndex, name}, std::move(attachment));
}

Attachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = entries_.find(std::pair<int, std::string_view>{slotIndex, name});
    return it == entries_.end() ? nullptr : it->second.get();
}

// Unlike GetAttachment, the result shares ownership, so it survives removal of the entry.
std::shared_ptr<Attachment> Skin::FindAttachment(int slotIndex, std::string_view name) const {
    auto it = entries_.find(std::pair<int, std::string_view>{slotIndex, name});
    return it == entries_.end() ? nullptr : it->second;
}

void Skin::RemoveAttachment(int slotIndex, const std::string& name) {
    entries_.erase(Key{slotIndex, name});
}

void Skin::AddSkin(const Skin& other) {
    if (&other == this) return;
    // Copies the shared pointers, so both skins refer to the same attachment objects.
    for (auto& [key, attachment] : other.entries_) entries_.insert_or_assign(key, attachment);
}

}  // namespace zv
