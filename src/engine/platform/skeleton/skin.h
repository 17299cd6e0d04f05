// A skin: (slot index, attachment name) → attachment. Part skins of the data ("Hair/3",
// "Shoe/7") are combined into one outfit skin by copying entries; the later skin wins
// on a collision. Attachments are shared, so a composed skin outlives nothing it needs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/skeleton/attachment.h"

namespace zv {

class Skin {
  public:
    using Key = std::pair<int, std::string>;
    // Looks entries up by (slot, string_view) without building a key string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    using Entries = std::map<Key, std::shared_ptr<Attachment>, KeyLess>;

    explicit Skin(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void SetAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
    // Null when the skin has no such entry.
    Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    std::shared_ptr<Attachment> FindAttachment(int slotIndex, std::string_view name) const;
    void RemoveAttachment(int slotIndex, const std::string& name);
    // Copies every entry of `other`; on a collision the entry of `other` wins.
    void AddSkin(const Skin& other);
    void Clear() { entries_.clear(); }

    const Entries& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

  private:
    std::string name_;
    Entries entries_;
};

}  // namespace zv
