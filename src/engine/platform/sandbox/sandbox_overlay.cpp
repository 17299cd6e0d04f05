/*
 * Builds overlays as small trees of scene objects. Create makes the stretched root, Box and Label
 * hang children below it, and Btn combines the two into a clickable box with a caption. Destroying
 * the root ends the overlay.
 */
#include "platform/sandbox/sandbox_overlay.h"

#include "platform/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv::overlay {

SceneObject* Create(const std::string& name, Color backdrop, bool blocksInput) {
    Engine* e = Engine::currentPtr();
    if (!e) return nullptr;
    SceneObject* root = e->scene().CreateObject(name);
    root->rect().Stretch();
    auto* bg = root->AddComponent<Image>();
    bg->color = backdrop;
    bg->raycastTarget = blocksInput;
    return root;
}

Image* Box(SceneObject* parent, const std::string& name, AnchorPreset anchor, Vec2 pos, Vec2 size,
           Color color) {
    // The parent is dereferenced unchecked, so a null from Create must be caught before adding
    // children.
    SceneObject* o = parent->scene().CreateObject(name, parent);
    o->rect().Place(anchor, pos, size);
    auto* img = o->AddComponent<Image>();
    img->color = color;
    // Plain boxes are not pointer targets; Btn turns this back on for its own box.
    img->raycastTarget = false;
    return img;
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
            AnchorPreset anchor, Vec2 pos, Vec2 size, Color color) {
    SceneObject* o = parent->scene().CreateObject(name, parent);
    o->rect().Place(anchor, pos, size);
    auto* t = o->AddComponent<Text>(text, fontSize);
    t->color = color;
    return t;
}

Button* Btn(SceneObject* parent, const std::string& name, const std::string& caption, AnchorPreset anchor,
            Vec2 pos, Vec2 size, Color color, std::function<void()> onClick) {
    Image* img = Box(parent, name, anchor, pos, size, color);
    img->raycastTarget = true;
    auto* b = img->object().AddComponent<Button>();
    // The subscription is stored on the button's own object, so both live equally long.
    img->object().AddComponent<OverlayListeners>()->connections += b->onClick.Subscribe(std::move(onClick));
    // The caption scales with the button: a height of 100 gives a font size of 42.
    Text* t =
        Label(&img->object(), "Caption", caption, size.y * 0.42f, AnchorPreset::Stretch, {0, 0}, {0, 0});
    t->object().rect().Stretch();
    t->bold = true;
    return b;
}

void Destroy(SceneObject* root) {
    // Null is accepted, so Create's result can be passed unchecked.
    if (root) root->scene().Destroy(root);
}

}  // namespace zv::overlay

namespace zv {

void OverlayClock::Update() {
    // Added before the call, so the first tick already includes that frame's time.
    elapsed += time().unscaledDeltaTime();
    if (tick) tick(elapsed);
}

}  // namespace zv
