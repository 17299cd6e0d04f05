/*
 * Builds screen objects in layers: Panel and Node create and place a bare object, Fill, Img and
 * Label put a graphic on one, and Btn adds a button to the object Img made. Img gets its sprite
 * through SpriteNamed and turns a null result into the placeholder look.
 */
#include "widgets/ui_factory.h"

#include <set>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "widgets/placeholder.h"

namespace zevora::ui {

std::shared_ptr<zv::Sprite> SpriteNamed(const std::string& name) {
    // An empty name gives null without a warning, yet Img still tints the result as a placeholder.
    if (name.empty()) return nullptr;
    auto sprite = zv::resources().LoadSprite(name);
    if (!sprite) {
        static std::set<std::string> warned;
        // insert() reports true only when the name is new to the set, and the static set outlives
        // the call.
        if (warned.insert(name).second) zv::Log::Warning("SCENE: sprite not found: " + name);
    }
    return sprite;
}

zv::SceneObject* Panel(zv::SceneObject* parent, const std::string& name) {
    zv::SceneObject* o = zv::scene().CreateObject(name, parent);
    o->rect().Stretch();
    return o;
}

zv::SceneObject* Node(zv::SceneObject* parent, const std::string& name, zv::AnchorPreset anchor, zv::Vec2 pos,
                      zv::Vec2 size) {
    zv::SceneObject* o = zv::scene().CreateObject(name, parent);
    o->rect().Place(anchor, pos, size);
    return o;
}

zv::Image* Img(zv::SceneObject* parent, const std::string& name, const std::string& sprite,
               zv::AnchorPreset anchor, zv::Vec2 pos, zv::Vec2 size) {
    zv::SceneObject* o = Node(parent, name, anchor, pos, size);
    auto* img = o->AddComponent<zv::Image>(SpriteNamed(sprite));
    // Both axes must be zero to count as unsized: without a sprite, {0, 0} becomes a 64-sided
    // square, while {200, 0} keeps its size and only takes the tint.
    if (!img->sprite) {
        img->color = kPlaceholderColor;
        if (size.x == 0 && size.y == 0) ShowPlaceholder(*img, o->rect(), kPlaceholderImageSize);
    } else if (size.x == 0 && size.y == 0) {
        img->SetNativeSize();
    }
    return img;
}

zv::Image* Fill(zv::SceneObject* parent, const std::string& name, zv::Color color) {
    zv::SceneObject* o = Panel(parent, name);
    auto* img = o->AddComponent<zv::Image>();
    img->color = color;
    return img;
}

zv::Text* Label(zv::SceneObject* parent, const std::string& name, const std::string& text, float fontSize,
                zv::AnchorPreset anchor, zv::Vec2 pos, zv::Vec2 size, zv::Color color) {
    zv::SceneObject* o = Node(parent, name, anchor, pos, size);
    auto* t = o->AddComponent<zv::Text>(text, fontSize);
    t->color = color;
    return t;
}

zv::Button* Btn(zv::SceneObject* parent, const std::string& name, const std::string& sprite,
                zv::AnchorPreset anchor, zv::Vec2 pos, zv::Vec2 size) {
    zv::Image* img = Img(parent, name, sprite, anchor, pos, size);
    return img->object().AddComponent<zv::Button>();
}

}  // namespace zevora::ui
