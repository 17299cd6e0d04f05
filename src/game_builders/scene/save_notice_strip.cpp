// The strip that says progress cannot be saved: across the top of the canvas, over every
// screen and popup, letting every tap through to what lies below.
#include "flow/save_problem_notice.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/screens.h"
#include "widgets/ui_factory.h"

namespace zevora {

zv::SceneObject* BuildSaveNoticeStrip(zv::SceneObject* canvasRoot) {
    zv::SceneObject* holder = ui::Panel(canvasRoot, "SaveNotice");
    auto* notice = holder->AddComponent<SaveProblemNotice>();
    zv::Image* strip = ui::Fill(holder, "Strip", zv::Color{0.23f, 0.09f, 0.16f, 0.88f});
    strip->raycastTarget = false;
    // Across the whole width at the top edge, on every shape of screen.
    zv::RectTransform& r = strip->object().rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {0, 56};
    strip->object().SetActive(false);
    zv::Text* line = ui::Label(&strip->object(), "Text", "", 30, zv::AnchorPreset::Stretch, {0, 0}, {0, 0},
                               zv::Color::white());
    line->object().rect().Stretch(4);
    line->raycastTarget = false;
    line->bold = true;
    notice->strip = &strip->object();
    notice->text = line;
    return holder;
}

}  // namespace zevora
