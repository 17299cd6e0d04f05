/*
 * Helpers the screen builders share: backdrops and captions, placement that follows the window's
 * shape, and the common body of a popup. A layout rule runs once during the build and is then
 * handed to the device watcher, if there is one, to be run again later. Popups take two steps:
 * BuildPopupFrame makes the hidden objects, then WirePopup passes them to the popup component.
 */
#include "scene/screen_parts.h"

#include "flow/animation_transition.h"
#include "flow/detect_device_ipad.h"
#include "platform/engine.h"
#include "scene/cover_image.h"
#include "widgets/popup.h"

namespace zevora {

namespace ui {

zv::Image* CoverBackdrop(zv::SceneObject* parent, const std::string& name, const std::string& sprite) {
    zv::Image* img = Img(parent, name, sprite, zv::AnchorPreset::MiddleCenter, {0, 0}, {1440, 1920});
    auto* cover = img->object().AddComponent<CoverImage>();
    // Without a sprite there is no art to measure, so `artSize` keeps the component's default.
    if (img->sprite) cover->artSize = img->object().rect().sizeDelta;
    img->raycastTarget = false;
    return img;
}

zv::Text* Caption(zv::Button* button, const std::string& text, float fontSize, zv::Color color) {
    zv::SceneObject* o = zv::scene().CreateObject("Text", &button->object());
    o->rect().Stretch();
    auto* t = o->AddComponent<zv::Text>(text, fontSize);
    t->color = color;
    t->bold = true;
    return t;
}

}  // namespace ui

void FollowShape(BuildContext& ctx, std::function<void(bool tablet)> rule) {
    // Has to run before the move below, which may leave `rule` empty.
    rule(ctx.tablet);
    if (ctx.device) ctx.device->AddLayoutRule(std::move(rule));
}

void PlaceByShape(BuildContext& ctx, zv::SceneObject* o, zv::Vec2 phone, zv::Vec2 tablet) {
    // The stored rule can outlive the object, so it holds a weak reference and does nothing once
    // the object is gone.
    zv::Weak<zv::SceneObject> weak(o);
    FollowShape(ctx, [weak, phone, tablet](bool isTablet) {
        zv::SceneObject* obj = weak.get();
        if (!obj) return;
        zv::Vec2 at = isTablet ? tablet : phone;
        obj->rect().anchoredPosition = at;
        if (auto* saved = obj->Get<ReverseAnimTransition>()) saved->pos = {at.x, at.y, 0};
    });
}

PopupFrame BuildPopupFrame(zv::SceneObject* parent, const std::string& name, const std::string& boardSprite,
                           zv::Vec2 boardPos) {
    PopupFrame f;
    f.root = ui::Panel(parent, name);
    f.root->SetActive(false);
    f.blackBG = ui::Fill(f.root, "BlackBG", zv::Color{0.12f, 0.05f, 0.16f, 0});
    zv::Image* board = ui::Img(f.root, "Board", boardSprite, zv::AnchorPreset::MiddleCenter, boardPos);
    f.board = &board->object();
    f.board->rect().localScale = {0, 0, 1};
    return f;
}

void WirePopup(Popup* popup, const PopupFrame& frame, const BuildContext& ctx) {
    popup->board = frame.board;
    popup->blackBG = frame.blackBG;
    // The same 0.5 serves when there is no tuning and when the key is missing.
    popup->timeTransition = ctx.tuning ? ctx.tuning->Float("popup.timeTransition", 0.5f) : 0.5f;
}

}  // namespace zevora
