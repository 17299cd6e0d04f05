// How a missing piece of art shows: a magenta square, so the gap is noticed instead of
// vanishing. Item icons (the cards and the flying icon) use the card-sized square; other
// images without a native size use the small one.
#pragma once

#include "platform/math/vec.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"

namespace zevora::ui {

inline constexpr zv::Color kPlaceholderColor = zv::Color::rgb(0xff00ff);
inline constexpr float kPlaceholderIconSize = 160;
inline constexpr float kPlaceholderImageSize = 64;

// Tints `image` as the placeholder and sizes `rect` to a `size`-sided square.
inline void ShowPlaceholder(zv::Image& image, zv::RectTransform& rect, float size) {
    image.color = kPlaceholderColor;
    rect.sizeDelta = {size, size};
}

}  // namespace zevora::ui
