/*
 * Builds tweens from a getter, a setter, an end value and a duration, and ties each to a target.
 * Transform tweens capture the object's RectTransform but name the object itself as target, so the
 * manager can tell when that pointer must no longer be used. The object is dereferenced at once,
 * so it must not be null.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace zv {

// The tween manager drops a tween whose target is gone before touching it, so the raw
// pointers captured below never outlive their objects.

Tween& DOFade(Graphic* g, float to, float d) {
    return Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, d).SetTarget(g);
}

Tween& DOFade(CanvasGroup* cg, float to, float d) {
    return Tweens::To([cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, to, d).SetTarget(cg);
}

Tween& DOColor(Graphic* g, Color to, float d) {
    // The whole colour is written, alpha included, so this and a DOFade on the same graphic would
    // overwrite each other's alpha.
    return Tweens::To([g] { return g->color; }, [g](Color c) { g->color = c; }, to, d).SetTarget(g);
}

Tween& DOFillAmount(Image* img, float to, float d) {
    // Writing through SetFillAmount keeps each step within 0 to 1, even if the end value or the
    // easing goes past it.
    return Tweens::To([img] { return img->fillAmount; }, [img](float f) { img->SetFillAmount(f); }, to, d)
        .SetTarget(img);
}

Tween& DOScale(SceneObject* o, float to, float d) {
    return DOScale(o, Vec3{to, to, to}, d);
}

Tween& DOScale(SceneObject* o, Vec3 to, float d) {
    RectTransform* r = &o->rect();
    return Tweens::To([r] { return r->localScale; }, [r](Vec3 v) { r->localScale = v; }, to, d).SetTarget(o);
}

Tween& DOAnchorPos(SceneObject* o, Vec2 to, float d) {
    RectTransform* r = &o->rect();
    return Tweens::To([r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; }, to, d)
        .SetTarget(o);
}

Tween& DOAnchorPosX(SceneObject* o, float to, float d) {
    RectTransform* r = &o->rect();
    // Only x is written, so a tween of y can run on the same object at the same time; DOAnchorPos
    // writes both.
    return Tweens::To([r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, to,
                      d)
        .SetTarget(o);
}

Tween& DOAnchorPosY(SceneObject* o, float to, float d) {
    RectTransform* r = &o->rect();
    return Tweens::To([r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, to,
                      d)
        .SetTarget(o);
}

Tween& DOMove(SceneObject* o, Vec2 canvasPosition, float d) {
    RectTransform* r = &o->rect();
    return Tweens::To([r] { return r->position(); }, [r](Vec2 v) { r->SetPosition(v); }, canvasPosition, d)
        .SetTarget(o);
}

Tween& DORotate(SceneObject* o, float degrees, float d) {
    RectTransform* r = &o->rect();
    // The angle is tweened as a plain number with no wrap at 360: going from 350 to 10 turns back
    // through 340 degrees.
    return Tweens::To([r] { return r->localRotation; }, [r](float v) { r->localRotation = v; }, degrees, d)
        .SetTarget(o);
}

}  // namespace zv
