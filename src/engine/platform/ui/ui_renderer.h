// The UI pass: walks the scene in draw order (roots in order, parents before children,
// siblings in order), skips inactive objects and subtrees whose canvas-group alpha is 0,
// multiplies group alphas down the tree and lets every active graphic append its
// triangles. CPU only, so tests and benchmarks run it without a window.
#pragma once

#include "platform/render/draw_list.h"

namespace zv {

class Scene;

class UiRenderer {
  public:
    // Output pixels per canvas unit, handed to the graphics (texts rasterise with it).
    float pixelsPerUnit = 1;

    // Appends the scene's frame to `out` (which is not cleared: a backdrop may go first).
    void Build(const Scene& scene, DrawList& out);
    // Graphics that populated during the last Build.
    int graphicsDrawn() const { return drawn_; }

  private:
    int drawn_ = 0;
};

}  // namespace zv
