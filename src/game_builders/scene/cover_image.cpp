/*
 * Scales the art by the larger parent-to-art ratio and centres it, redone each LateUpdate.
 */
#include "scene/cover_image.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace zevora {

void CoverImage::Fit() {
    zv::RectTransform& r = object().rect();
    zv::Vec2 parent = r.parentSize();
    if (artSize.x <= 0 || artSize.y <= 0 || parent.x <= 0 || parent.y <= 0) return;
    // Parent 1080x1920 with art 1440x1920 gives max(0.75, 1) = 1, cropping 180 per side.
    float k = std::max(parent.x / artSize.x, parent.y / artSize.y);
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = {artSize.x * k, artSize.y * k};
    r.anchoredPosition = {0, 0};
}

}  // namespace zevora
