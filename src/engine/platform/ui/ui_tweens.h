// Tween shortcuts for the interface, in the spirit of a tweening library's extension
// methods. Each returns the tween for chaining (ease, delay, callbacks) and targets the
// graphic, group or object it moves, so killing that target stops it.
#pragma once

#include "platform/math/vec.h"
#include "platform/tween/tween.h"

namespace zv {

class Graphic;
class CanvasGroup;
class Image;
class SceneObject;

Tween& DOFade(Graphic* graphic, float to, float duration);
Tween& DOFade(CanvasGroup* group, float to, float duration);
Tween& DOColor(Graphic* graphic, Color to, float duration);
Tween& DOFillAmount(Image* image, float to, float duration);
// Uniform scale sets all three axes.
Tween& DOScale(SceneObject* object, float to, float duration);
Tween& DOScale(SceneObject* object, Vec3 to, float duration);
Tween& DOAnchorPos(SceneObject* object, Vec2 to, float duration);
Tween& DOAnchorPosX(SceneObject* object, float to, float duration);
Tween& DOAnchorPosY(SceneObject* object, float to, float duration);
// To a canvas position of the pivot (moves the anchored position by the difference).
Tween& DOMove(SceneObject* object, Vec2 canvasPosition, float duration);
// Local rotation in degrees, counter-clockwise.
Tween& DORotate(SceneObject* object, float degrees, float duration);

}  // namespace zv
