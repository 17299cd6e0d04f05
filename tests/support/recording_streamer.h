// A texture streamer that only notes which pages were asked for, frame by frame: for tests of
// what the game asks to have loaded ahead.
#pragma once

#include <memory>
#include <set>

#include "platform/render/texture_streamer.h"

namespace zevora::testing {

struct RecordingStreamer : zv::ITextureStreamer {
    std::set<const zv::Texture*> asked;  // since the last Clear
    int keeps = 0;
    void Prefetch(const std::shared_ptr<zv::Texture>& texture, bool, bool keep) override {
        asked.insert(texture.get());
        keeps += keep ? 1 : 0;
    }
    size_t pendingCount() const override { return 0; }
    size_t residentBytes() const override { return 0; }
    void Clear() {
        asked.clear();
        keeps = 0;
    }
};

}  // namespace zevora::testing
