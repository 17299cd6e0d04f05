// Loading of file textures (atlas pages, background images) ahead of need. A backend decodes
// them on a loader thread and uploads them in slices over the next frames, so no frame
// stalls on a PNG or JPEG decode, and frees the decoded copy once it is uploaded. A texture
// drawn before it is ready draws nothing that frame (a backend may wait instead while the
// loading screen shows, or in headless runs, whose frames must come out the same every run).
// Textures no frame has drawn for a while, and that no request names, are released; the
// next use loads them again.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/resources/sprite.h"

namespace zv {

class ITextureStreamer {
  public:
    virtual ~ITextureStreamer() = default;
    // Starts loading the texture (nothing for one already loaded or loading); `wait`:
    // decodes and uploads it before returning. Also keeps it from being released for a
    // while, or for good with `keep` (art every screen shares).
    virtual void Prefetch(const std::shared_ptr<Texture>& texture, bool wait, bool keep = false) = 0;
    // Textures asked for and not yet drawable.
    virtual size_t pendingCount() const = 0;
    // Bytes of file textures uploaded now.
    virtual size_t residentBytes() const = 0;
};

}  // namespace zv
