// Every raycast target under a canvas point, topmost first (reverse draw order), each
// with its object's layer. Objects under an inactive parent, or inside a canvas group
// that does not block raycasts, are not hit; alpha alone does not stop a hit.
#pragma once

#include <vector>

#include "platform/math/vec.h"

namespace zv {

class Scene;
class SceneObject;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int layer = 0;
    int drawIndex = 0;  // position in draw order (higher is on top)
};

std::vector<RaycastResult> RaycastAll(const Scene& scene, Vec2 canvasPoint);
// The topmost result's object, or nullptr.
SceneObject* RaycastTop(const Scene& scene, Vec2 canvasPoint);

}  // namespace zv
