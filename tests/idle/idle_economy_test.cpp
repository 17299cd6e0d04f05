// The stage economy on a small scene: a stage tap area (layer 6) with a button (layer 5)
// on it, the stage screen active, the pointer fed as a player's would be.
#include "content/assets_utils.h"
#include "core/money_data.h"
#include "flow/ui_manager.h"
#include "idle/idle_panel.h"
#include "idle/orlu_manager.h"
#include "idle/so_action_idle_character.h"
#include "idle/update_layer_idle_character.h"
#include "monetization/ads_manager.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

class CountingAds : public IAds {
  public:
    void InitMediation() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowVideo(RewardFor) override {}
    void ShowInter() override { ++inters; }
    int inters = 0;
};

DataSave Placed(int n) {
    DataSave save;
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<DataSaveCharacter>();
        c->show = true;
        save.dataSaveCharacter.push_back(c);
    }
    return save;
}

class IdleEconomyTest : public testing::GameFixture {
  protected:
    IdleEconomyTest() {
        engine->resources().Add<SO_ActionIdleCharacter>(AssetsUtils::kActionIdleCharacterPath, action);
        listening += action->SetActionClick([this] { ++paidTaps; });
        prefs.SetString("KEY_SAVE_CHARACTER", WriteDataSave(Placed(3)));
        // No pacing between interstitials here: what counts is that the fifth quick tap asks.
        prefs.SetInt("ADS_INTERVAL", 0);
        zv::Scene& scene = engine->scene();
        zv::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->rect().Stretch();
        canvas->AddComponent<UIManager>();
        zv::SceneObject* idle = scene.CreateObject("Idle", canvas);
        idle->rect().Stretch();
        auto* panel = idle->AddComponent<IdlePanel>();
        zv::SceneObject* stage = scene.CreateObject("Stage", idle);
        stage->rect().Stretch();
        stage->SetLayer(6);
        stage->AddComponent<zv::Image>();
        zv::SceneObject* button = scene.CreateObject("Button", idle);
        button->rect().Place(zv::AnchorPreset::LowerLeft, {0, 0}, {200, 200});
        button->AddComponent<zv::Image>();
        orlu = OrluManager::Instance();
        orlu->idlePanel = panel;
        orlu->so_changeData = perSecond;
        listening += perSecond->Subscribe([this](int v) { lastPerSecond = v; });
        orlu->so_changeMoney = changeMoney;
        listening += changeMoney->Subscribe([this] {
            payments.push_back(MoneyData::Money() - lastMoney);
            lastMoney = MoneyData::Money();
        });
        AdsManager::adsMediation = &ads;
    }
    ~IdleEconomyTest() override { AdsManager::adsMediation = nullptr; }

    // One frame with the pointer at a canvas point, pressed or released this frame.
    void PointerFrame(zv::Vec2 at, bool press, bool release) {
        clock.Advance(1.0 / 60);
        engine->BeginFrame(1.0 / 60);
        engine->input().SetPositions(at, at, at);
        if (press) engine->input().Press(zv::PointerSource::Mouse);
        if (release) engine->input().Release(zv::PointerSource::Mouse);
        engine->Update();
        engine->EndFrame();
    }
    void Tap(zv::Vec2 at, double hold = 1.0 / 60) {
        PointerFrame(at, true, false);
        for (double t = 1.0 / 60; t < hold - 1e-9; t += 1.0 / 60) PointerFrame(at, false, false);
        PointerFrame(at, false, true);
    }

    std::shared_ptr<SO_ActionIdleCharacter> action = std::make_shared<SO_ActionIdleCharacter>();
    std::shared_ptr<SO_Event_Int_Chanel> perSecond = std::make_shared<SO_Event_Int_Chanel>();
    std::shared_ptr<SO_EventChanel> changeMoney = std::make_shared<SO_EventChanel>();
    std::vector<int32_t> payments;
    int32_t lastMoney = 0;
    CountingAds ads;
    zv::Connections listening;
    OrluManager* orlu = nullptr;
    int paidTaps = 0;
    int lastPerSecond = -1;
    const zv::Vec2 onStage{600, 1200};
    const zv::Vec2 onButton{100, 100};
};

TEST_F(IdleEconomyTest, ThreeDancersEarn150EverySecondOfRealTimeAndDoubleIncomeFor60Seconds) {
    using P = std::vector<int32_t>;
    EXPECT_EQ(orlu->MoneyPerSecond, 150);
    Run(0.95);
    EXPECT_TRUE(payments.empty());  // the first payment comes a second after creation
    Run(2.1);
    EXPECT_EQ(payments, (P{150, 150, 150}));
    // A popup freezing the game does not stop the income.
    engine->time().SetTimeScale(0);
    Run(2.05);
    EXPECT_EQ(payments, (P{150, 150, 150, 150, 150}));
    engine->time().SetTimeScale(1);

    payments.clear();
    orlu->UseBoostX2Money();
    EXPECT_TRUE(orlu->x2Money);
    EXPECT_EQ(lastPerSecond, 300);
    Run(59.5);
    ASSERT_GE(payments.size(), 57u);
    EXPECT_EQ(payments, P(payments.size(), 300));
    Run(1.0);
    EXPECT_FALSE(orlu->x2Money);
    EXPECT_EQ(lastPerSecond, 150);
    payments.clear();
    Run(2.05);
    EXPECT_EQ(payments, (P{150, 150}));
}

TEST_F(IdleEconomyTest, QuickTapsOnTheStagePayAtMostOncePerClickStep) {
    Run(0.1);
    Tap(onStage);
    EXPECT_EQ(paidTaps, 1);
    Run(0.5);
    Tap(onStage, 0.2);  // held too long: a drag, not a tap
    EXPECT_EQ(paidTaps, 1);
    Run(0.5);
    Tap(onButton);  // over a button
    EXPECT_EQ(paidTaps, 1);
    Run(0.5);
    Tap(onStage);
    Run(0.1 - 2.0 / 60);
    Tap(onStage);  // 0.1 s later: the click step is still pending
    EXPECT_EQ(paidTaps, 2);
}

TEST_F(IdleEconomyTest, TheFifthQuickTapInARunAsksForAnInterstitial) {
    Run(0.1);
    for (int i = 0; i < 5; ++i) {
        Tap(onStage);
        EXPECT_EQ(ads.inters, i == 4 ? 1 : 0) << i;
        Run(0.2 - 2.0 / 60);
    }
    EXPECT_EQ(paidTaps, 5);
    Tap(onStage);  // still in the run: asks again
    EXPECT_EQ(ads.inters, 2);
    Run(0.5);  // a pause longer than the cooldown starts the count again
    Tap(onStage);
    EXPECT_EQ(orlu->cacheClickCount, 1);
    EXPECT_EQ(ads.inters, 2);
}

TEST_F(IdleEconomyTest, AutomaticTappingPaysAboutEveryClickStepFor30Seconds) {
    Run(0.1);
    orlu->BoostAutoClick();
    Run(30.0);
    EXPECT_GE(paidTaps, 170);  // one every 0.15 s, give or take a frame
    EXPECT_LE(paidTaps, 201);
    Run(0.5);
    EXPECT_FALSE(orlu->autoClick);
    int done = paidTaps;
    Run(2.0);
    EXPECT_EQ(paidTaps, done);
}

TEST_F(IdleEconomyTest, RemoveDataRemovesOnlyThatVeryEntry) {
    auto stranger = std::make_shared<DataSaveCharacter>(*orlu->GetCharacter(0));
    orlu->RemoveData(stranger.get());
    EXPECT_EQ(orlu->LengthCharacterSave(), 3);
    auto second = orlu->GetCharacter(1);
    orlu->RemoveData(second.get());
    EXPECT_EQ(orlu->LengthCharacterSave(), 2);
    EXPECT_NE(orlu->GetCharacter(1), second);
    EXPECT_EQ(orlu->GetCharacter(2), nullptr);
    EXPECT_EQ(orlu->MoneyPerSecond, 100);
}

TEST_F(IdleEconomyTest, DancersLowerOnScreenAreDrawnOverThoseBehind) {
    zv::SceneObject* layerObject = engine->scene().CreateObject("Layer");
    layerObject->rect().Stretch();
    auto* layer = layerObject->AddComponent<UpdateLayerIdleCharacter>();
    zv::SceneObject* coin = engine->scene().CreateObject("Coin", layerObject);
    zv::SceneObject* low = engine->scene().CreateObject("Low", layerObject);
    zv::SceneObject* high = engine->scene().CreateObject("High", layerObject);
    low->rect().SetPosition({300, 100});
    high->rect().SetPosition({300, 200});
    layer->AddCharacter(low);
    layer->AddCharacter(high);
    Frame();
    EXPECT_EQ(high->GetSiblingIndex(), 0);
    EXPECT_EQ(low->GetSiblingIndex(), 1);
    EXPECT_EQ(coin->GetSiblingIndex(), 2);  // coin texts draw over every dancer
}

// A row of dancers at one height keeps one order from frame to frame: were it to change,
// overlapping dancers would flicker and every frame would be drawn again.
TEST_F(IdleEconomyTest, DancersAtOneHeightKeepTheirOrderFrameAfterFrame) {
    zv::SceneObject* layerObject = engine->scene().CreateObject("Layer");
    layerObject->rect().Stretch();
    auto* layer = layerObject->AddComponent<UpdateLayerIdleCharacter>();
    std::vector<zv::SceneObject*> dancers;
    const float heights[] = {120, 120, 120, 120, -80, -80, -80, -80};
    for (size_t i = 0; i < std::size(heights); ++i) {
        dancers.push_back(engine->scene().CreateObject("Dancer" + std::to_string(i), layerObject));
        dancers.back()->rect().SetPosition({static_cast<float>(i % 4) * 240 - 360, heights[i]});
        layer->AddCharacter(dancers.back());
    }
    Frame();
    std::vector<int> first;
    for (auto* d : dancers) first.push_back(d->GetSiblingIndex());
    for (size_t i = 0; i < 4; ++i) EXPECT_LT(first[i], first[4]) << "the back row is drawn first";
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        for (size_t i = 0; i < dancers.size(); ++i) EXPECT_EQ(dancers[i]->GetSiblingIndex(), first[i]) << i;
    }
}

}  // namespace
}  // namespace zevora
