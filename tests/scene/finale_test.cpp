// The play screen's moments: a puff where each landed piece appears, and the finale at the
// end of a level (the banner grows, confetti rains while it shows, the result still opens
// when the animation ends, and the next level start puts all of it away).
#include <gtest/gtest.h>

#include "content/game_data.h"
#include "flow/gameplay_panel.h"
#include "flow/ui_manager.h"
#include "level/option.h"
#include "platform/particles/particle_burst.h"
#include "platform/resources/atlas.h"
#include "platform/ui/button.h"
#include "scene/screens.h"
#include "support/game_fixture.h"

namespace zevora {
namespace {

class FinaleTest : public testing::GameFixture {
  protected:
    void SetUp() override {
        zv::Log::SetEchoToStderr(false);
        engine->resources().contentDir = ZEVORA_DEFAULT_CONTENT_DIR;
        zv::LoadAtlasFolder(engine->resources(), std::string(ZEVORA_DEFAULT_CONTENT_DIR) + "/art");
        RegisterGameData(engine->resources(), ZEVORA_SOURCE_DATA_DIR);
        engine->scene().SetCanvasSize({1080, 1920});
        ctx = std::make_unique<BuildContext>(
            BuildContext{*engine, {}, engine->resources().Load<DataTable>("Tuning"), false});
        canvas = engine->scene().CreateObject("Canvas");
        canvas->rect().Stretch();
        canvas->SetActive(false);
        ctx->screens = canvas->AddComponent<UIManager>();
        screen = BuildPlayScreen(canvas, *ctx);
        canvas->SetActive(true);
        panel = screen->Get<GameplayPanel>();
        ASSERT_TRUE(panel);
    }
    void TearDown() override { zv::Log::SetEchoToStderr(true); }
    zv::ParticleBurst* BurstAt(const char* path) { return screen->Find(path)->Get<zv::ParticleBurst>(); }
    float BannerScale() { return screen->Find("Finale/Banner")->rect().localScale.x; }

    std::unique_ptr<BuildContext> ctx;
    zv::SceneObject* canvas = nullptr;
    zv::SceneObject* screen = nullptr;
    GameplayPanel* panel = nullptr;
};

TEST_F(FinaleTest, EveryLandingPuffsWhereThePieceIsAndTheLevelEndsInConfettiThenTheResult) {
    panel->StartGame();
    zv::ParticleBurst* poof = BurstAt("Character/Poof");
    ASSERT_TRUE(poof);
    int landed = 0;
    zv::Connection watch = ctx->channels.selectOptionDone->Subscribe(
        [&](Kind kind, int) {
            ++landed;
            EXPECT_TRUE(poof->isPlaying()) << KindName(kind);
            float y = poof->object().rect().anchoredPosition.y;  // skeleton units above the feet
            switch (kind) {
                case Kind::hair:
                    EXPECT_GT(y, 850) << "hair puffs at the head";
                    break;
                case Kind::face:
                    EXPECT_GT(y, 850) << "a face puffs at the head";
                    break;
                case Kind::shoe:
                    EXPECT_LT(y, 250) << "shoes puff at the feet";
                    break;
                case Kind::shirt:
                    EXPECT_GT(y, 550) << "a top puffs at the chest";
                    break;
                case Kind::skirt:
                    EXPECT_LT(y, 700) << "a skirt puffs at the hips";
                    break;
                case Kind::accessory:
                    break;  // hat, bag or necklace: wherever the set wears it
            }
        },
        this);
    auto* left = screen->Find("LeftOption")->Get<zv::Button>();
    for (int kinds = 0; kinds < 6; ++kinds) {
        for (int f = 0; f < 300 && !Option::canPick; ++f) Frame();
        left->Click();
        for (int f = 0; f < 300 && landed == kinds; ++f) Frame();
    }
    ASSERT_EQ(landed, 6);
    EXPECT_EQ(BannerScale(), 0) << "the banner waits for the end-of-level animation";

    // The banner grows and confetti rains, while the play screen is still up...
    bool rained = false;
    for (int f = 0; f < 180 && screen->activeSelf(); ++f) {
        Frame();
        if (BannerScale() > 0.9f) rained = rained || BurstAt("Confetti/Confetti1")->particleCount() > 0;
    }
    EXPECT_TRUE(rained);
    // ...and the animation's end still takes the look to the result.
    Run(3);
    EXPECT_FALSE(screen->activeSelf());

    // The next level starts with the banner folded away and no confetti left.
    panel->StartGame();
    Frame();
    EXPECT_EQ(BannerScale(), 0);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(BurstAt(("Confetti/Confetti" + std::to_string(i)).c_str())->particleCount(), 0u) << i;
}

}  // namespace
}  // namespace zevora
