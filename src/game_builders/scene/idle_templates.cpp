// What the stage screen spawns from pools: the dancer (a dressed, dancing character the
// player can drag) and the floating coin text, plus the shared idle assets they use.
#include "scene/idle_templates.h"

#include "content/assets_utils.h"
#include "idle/idle_character.h"
#include "idle/money_earn.h"
#include "idle/recycle_bin.h"
#include "idle/so_action_idle_character.h"
#include "platform/engine.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/text.h"

namespace zevora {

namespace {
constexpr const char* kDancerTemplate = "Idle_Character";
constexpr const char* kMoneyEarnTemplate = "MoneyEarn";
// The dancer's rectangle (its body); coin texts rise from above its head.
constexpr zv::Vec2 kDancerSize{240, 440};
constexpr float kDancerScale = 0.4f;
}  // namespace

IdleAssets RegisterIdleTemplates(BuildContext& ctx) {
    IdleAssets assets;
    assets.action = std::make_shared<SO_ActionIdleCharacter>();
    assets.action->moneyEarn = kMoneyEarnTemplate;
    assets.bin = std::make_shared<SO_RecycleBinLogic>();
    zv::Engine& e = ctx.engine;
    e.resources().Add<SO_ActionIdleCharacter>(AssetsUtils::kActionIdleCharacterPath, assets.action);
    e.resources().Add<TemplateRef>(AssetsUtils::kIdleCharacterPath,
                                   std::make_shared<TemplateRef>(TemplateRef{kDancerTemplate}));

    auto selected = ctx.channels.selectIdleCharacter;
    auto bin = assets.bin;
    IScreenNavigator* screens = ctx.screens;
    e.scene().RegisterTemplate(kDancerTemplate, [selected, bin, screens](zv::Scene& scene,
                                                                         zv::SceneObject* parent) {
        zv::SceneObject* o = scene.CreateObject(kDancerTemplate, parent);
        o->SetLayer(6);  // part of the stage: a quick tap on a dancer pays like the stage
        o->rect().Place(zv::AnchorPreset::MiddleCenter, {0, 0}, kDancerSize);
        zv::SceneObject* figure = scene.CreateObject("Skeleton", o);
        figure->SetLayer(6);
        figure->rect().Place(zv::AnchorPreset::LowerCenter, {0, 0}, kDancerSize);
        figure->rect().pivot = {0.5f, 0};
        auto* skeleton =
            figure->AddComponent<zv::SkeletonGraphic>(zv::resources().Load<zv::SkeletonData>("character"));
        skeleton->scale = kDancerScale;
        skeleton->raycastTarget = true;  // the dancer is picked up by its body
        if (skeleton->data()) {
            // Each dancer starts somewhere in the loop, so a stage does not move in lockstep.
            zv::TrackEntry* entry = skeleton->state().SetAnimation(0, "dance", true);
            if (entry) entry->SetTrackTime(zv::random().Range(0.0f, 1.0f));
        }
        auto* idle = o->AddComponent<IdleCharacter>();
        idle->skeleton = skeleton;
        idle->so_selectOrUnSelect = selected;
        idle->SO_RecycleBinLogic = bin;
        idle->screens = screens;
        return o;
    });

    const float rise = ctx.tuning ? ctx.tuning->Float("idle.coinTextRise", 120) : 120;
    const float time = ctx.tuning ? ctx.tuning->Float("idle.coinTextTime", 0.9f) : 0.9f;
    e.scene().RegisterTemplate(kMoneyEarnTemplate, [rise, time](zv::Scene& scene, zv::SceneObject* parent) {
        zv::SceneObject* o = scene.CreateObject(kMoneyEarnTemplate, parent);
        o->rect().Place(zv::AnchorPreset::MiddleCenter, {0, 0}, {260, 90});
        zv::SceneObject* back = scene.CreateObject("Shadow", o);
        back->rect().Place(zv::AnchorPreset::MiddleCenter, {4, -4}, {260, 90});
        auto* shadow = back->AddComponent<zv::Text>("+50", 60);
        shadow->bold = true;
        shadow->color = zv::Color{0.36f, 0.23f, 0.43f, 0.8f};
        zv::SceneObject* front = scene.CreateObject("Text", o);
        front->rect().Stretch();
        auto* text = front->AddComponent<zv::Text>("+50", 60);
        text->bold = true;
        auto* earn = o->AddComponent<MoneyEarn>();
        earn->text = text;
        earn->shadow = shadow;
        earn->offsetMove = rise;
        earn->timeMove = time;
        return o;
    });
    return assets;
}

}  // namespace zevora
