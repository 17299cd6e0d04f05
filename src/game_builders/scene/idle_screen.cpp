// The idle stage: the stage backdrop with its tap area (layer 6), the coin and income
// panels, the stage arrows and the play button on the bottom bar.
#include "idle/idle_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/event_parts.h"
#include "scene/screen_parts.h"
#include "scene/screens.h"

namespace zevora {

zv::SceneObject* BuildIdleScreen(zv::SceneObject* canvasRoot, BuildContext& ctx) {
    using zv::AnchorPreset;
    const zv::Color ink = zv::Color::rgb(0x5b3a6e);
    zv::SceneObject* screen = ui::Panel(canvasRoot, "Idle");
    screen->SetActive(false);
    auto* panel = screen->AddComponent<IdlePanel>();
    panel->screens = ctx.screens;
    panel->so_Change_MoneyPerSecond = ctx.channels.changeMoneyPerSecond;
    panel->so_changeMoney = ctx.channels.changeMoney;

    ui::CoverBackdrop(screen, "BG", "ui/play_bg");
    zv::SceneObject* stages = ui::Node(screen, "Stages", AnchorPreset::UpperCenter, {0, -120}, {1440, 1200});
    stages->rect().anchorMin = {0, 1};
    stages->rect().anchorMax = {1, 1};
    stages->rect().pivot = {0.5f, 1};
    stages->rect().sizeDelta = {0, 1200};
    stages->rect().anchoredPosition = {0, -60};
    const char* stageSprites[] = {"ui/stage_bg_garden", "ui/stage_bg_club", "ui/stage_bg_disco"};
    for (int i = 0; i < 3; ++i) {
        zv::Image* st = ui::Img(stages, "Stage" + std::to_string(i), stageSprites[i], AnchorPreset::MiddleCenter,
                                {0, 0}, {1440, 1200});
        st->object().SetLayer(6);  // the stage's tap area
        if (i > 0) st->object().SetActive(false);
        ui::Img(&st->object(), "Podium", "ui/podium", AnchorPreset::LowerCenter, {0, 60})->raycastTarget = false;
    }
    ui::Btn(screen, "ButtonPreviousStage", "ui/arrow_left", AnchorPreset::MiddleLeft, {90, 280})
        ->object()
        .SetActive(false);
    ui::Btn(screen, "ButtonNextStage", "ui/arrow_right", AnchorPreset::MiddleRight, {-90, 280});

    // Both panels carry their own icon on the left.
    zv::Image* coins = ui::Img(screen, "CoinPanel", "ui/coin_panel", AnchorPreset::UpperLeft, {40, -60});
    panel->textTotalMoney = ui::Label(&coins->object(), "TextTotalMoney", "$0", 60, AnchorPreset::MiddleCenter,
                                      {40, 0}, {300, 100}, ink);
    panel->textTotalMoney->bold = true;
    zv::Image* income = ui::Img(screen, "IncomePanel", "ui/income_panel", AnchorPreset::UpperRight, {-40, -60});
    panel->textMoneyPerSecond = ui::Label(&income->object(), "TextMoneyPerSecond", "$0/s", 56,
                                          AnchorPreset::MiddleCenter, {40, 0}, {300, 100}, ink);
    panel->textMoneyPerSecond->bold = true;

    zv::SceneObject* bottom = ui::Node(screen, "BotArea", AnchorPreset::LowerCenter, {0, 0}, {1440, 640});
    bottom->rect().pivot = {0.5f, 0};
    zv::Image* bar = ui::Img(bottom, "BG", "ui/idle_bottom_bg", AnchorPreset::LowerCenter, {0, 0}, {1440, 640});
    bar->object().rect().pivot = {0.5f, 0};
    ui::Img(bottom, "RecycleBin", "ui/recycle_bin", AnchorPreset::MiddleLeft, {400, 60})->object().SetActive(false);
    ui::Img(bottom, "Roster", "ui/roster_card", AnchorPreset::MiddleCenter, {-300, 80});
    zv::SceneObject* boosts = ui::Node(bottom, "Boosts", AnchorPreset::MiddleCenter, {200, 100}, {600, 200});
    ui::Btn(boosts, "ButtonX2", "ui/boost_x2", AnchorPreset::MiddleCenter, {-200, 0});
    ui::Btn(boosts, "ButtonAutoTap", "ui/boost_autotap", AnchorPreset::MiddleCenter, {0, 0});
    ui::Btn(boosts, "ButtonCoin", "ui/boost_coin", AnchorPreset::MiddleCenter, {200, 0});
    panel->btnNext = ui::Btn(bottom, "BtnNext", "ui/button_play", AnchorPreset::LowerCenter, {0, 110});
    BuildNoelEventButton(screen, ctx, AnchorPreset::UpperLeft, {30, -200});  // over the stage
    return screen;
}

}  // namespace zevora
