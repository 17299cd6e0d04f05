// The result screen: two backdrops, the tap hint, the result character's place and the
// two leave buttons in their group.
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "result/character_result.h"
#include "result/result_panel.h"
#include "scene/event_parts.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"


namespace zevora {

zv::SceneObject* BuildResultScreen(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    using zv::AnchorPreset;
    zv::SceneObject* screen = ui::Panel(canvasRoot, "Result");
    screen->SetActive(false);
    auto* panel = screen->AddComponent<ResultPanel>();
    panel->screens = ctx.screens;
    panel->bgBack = ui::CoverBackdrop(screen, "BGBack", "ui/result_bg_runway");
    panel->bgFront = ui::CoverBackdrop(screen, "BGFront", "ui/result_bg_garden");
    for (const char* s : {"ui/result_bg_beach", "ui/result_bg_city", "ui/result_bg_garden", "ui/result_bg_runway"})
        if (auto sprite = ui::SpriteNamed(s)) panel->backs.push_back(sprite);

    zv::SceneObject* model = ui::Node(screen, "CharacterResult", AnchorPreset::LowerCenter, {0, 330}, {700, 1300});
    model->rect().pivot = {0.5f, 0};
    model->SetTag("Character");
    model->AddComponent<zv::CanvasGroup>();
    auto* skeleton = model->AddComponent<zv::SkeletonGraphic>(zv::resources().Load<zv::SkeletonData>("character"));
    skeleton->raycastTarget = false;
    if (skeleton->data()) skeleton->state().SetAnimation(0, "idle", true);
    model->AddComponent<CharacterResult>()->skeleton = skeleton;

    zv::Text* tap = ui::Label(screen, "TextTaptap", "Tap Tap!", 96, AnchorPreset::LowerCenter, {0, 300}, {800, 140},
                              zv::Color::white());
    tap->bold = true;
    tap->object().SetActive(false);
    panel->textTaptap = &tap->object();

    BuildNoelProgress(screen, ctx);

    zv::SceneObject* last = ui::Node(screen, "LastArea", AnchorPreset::LowerCenter, {0, 170}, {1000, 200});
    auto* group = last->AddComponent<zv::CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    panel->lastArea = group;
    panel->buttonNext = ui::Btn(last, "ButtonNext", "ui/button_next", AnchorPreset::MiddleCenter, {250, 0});
    ui::Caption(panel->buttonNext, "Next", 64);
    panel->buttonIdle = ui::Btn(last, "ButtonIdle", "ui/button_to_stage", AnchorPreset::MiddleCenter, {-250, 0});
    ui::Caption(panel->buttonIdle, "Stage", 64);

    if (ctx.tuning) {
        panel->timeProgess = ctx.tuning->Float("result.tappingTime", 6.0f);
        panel->offsetTimeShowEffect = ctx.tuning->Float("result.sparkleInterval", 0.35f);
    }
    return screen;
}

}  // namespace zevora
