/*
 * Grows and lifts a coin text as soon as it is enabled, then returns it to the pool, while
 * SetNumberMoneyEarn fills in the amount and colour.
 */
#include "idle/money_earn.h"

#include <string>

#include "core/smart_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace zevora {

void MoneyEarn::OnEnable() {
    zv::SceneObject* self = &object();
    zv::DOScale(self, 1.0f, timeMove);
    zv::Vec2 end = self->rect().position() + zv::Vec2{0, offsetMove};
    zv::Weak<zv::SceneObject> weak(self);
    zv::DOMove(self, end, timeMove).OnComplete([weak] {
        zv::SceneObject* o = weak.get();
        if (!o) return;
        // Restores the half size from which the next use grows, as OnEnable sets only the target
        // scale.
        o->rect().localScale = {0.5f, 0.5f, 0.5f};
        SmartPool::Despawn(o);
    });
}

void MoneyEarn::SetNumberMoneyEarn(int _money, bool _moneyClick) {
    if (!text) return;
    text->SetText("+" + std::to_string(_money));
    if (shadow) shadow->SetText(text->text);
    text->color = _moneyClick ? zv::Color{1, 0.92156863f, 0.015686275f, 1} : zv::Color{1, 1, 1, 1};
}

}  // namespace zevora
