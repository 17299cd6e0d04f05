/*
 * Follows a pick from the deal through the tap, the one-second hold and the icon's flight to its
 * landing, then covers the parts around it: skins, card feel, the tutorial and the result screen.
 * Most tests build the screen with LevelScene and move time on with Run and Frame, so many checks
 * depend on how long ago the level started or a card was tapped. Option::canPick and
 * AdsManager::adsMediation are static and belong to no single card or screen, which matters where
 * a test sets them by hand.
 */
#include <cmath>

#include "core/global_field_utils.h"
#include "core/outfit_skin.h"
#include "idle/orlu_manager.h"
#include "level/tutorial.h"
#include "level_scene.h"
#include "monetization/ads_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"
#include "result/character_result.h"
#include "support/fake_ads.h"

namespace zevora {
namespace {

using testing::CatalogueRow;
using PickFlowTest = testing::LevelScene;

using testing::PayingAds;

// An icon whose longer side is 220 or more gets 220 / longer (440 gives 0.5, 500 gives 0.44); a
// smaller one gets longer / 220, so 110 also gives 0.5 and is drawn 55 wide. The two rules meet at
// 220 with scale 1, and the rows whose height is the longer side show that both sides are looked
// at.
TEST(OptionIconScale, LongerSideBecomes220ExceptThatSmallIconsShrink) {
    struct Case {
        float w, h, scale;
    } cases[] = {{440, 220, 0.5f}, {110, 55, 0.5f},         {220, 100, 1},
                 {100, 220, 1},    {219, 110, 219.f / 220}, {50, 500, 0.44f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(OptionIconScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST_F(PickFlowTest, CardShowsIconBadgeAndPlaceholder) {
    Build();
    // Build has already registered this name at 200 by 180, so this call has to replace it for the
    // 440 below to show.
    AddSprite("itemicon/shoe_2", 440, 220);
    left->SetDataOption(Kind::shoe, 2, true);
    zv::Image* icon = left->iconItem.get();
    EXPECT_EQ(icon->sprite->name, "itemicon/shoe_2");
    EXPECT_EQ(icon->object().rect().sizeDelta.x, 440);
    EXPECT_FLOAT_EQ(icon->object().rect().localScale.x, 0.5f);
    EXPECT_TRUE(left->adsIcon->activeSelf());
    left->SetDataOption(Kind::shoe, 99, false);
    // With this second identical call, the count of 1 at the end shows that a missing icon is
    // logged once and not at each deal.
    left->SetDataOption(Kind::shoe, 99, false);
    EXPECT_FALSE(left->adsIcon->activeSelf());
    EXPECT_FALSE(icon->sprite);
    EXPECT_EQ(icon->color.g, 0);  // magenta placeholder
    EXPECT_EQ(icon->object().rect().localScale.x, 1);
    EXPECT_EQ(log.Count("LEVEL: icon not found: itemicon/shoe_99"), 1);
}

TEST_F(PickFlowTest, LockedCardPicksOnlyAfterItsVideoPays) {
    SetCatalogue({{false, true}, {false, true}, {true, true}});
    Build();
    // This catalogue has three sets, so the default second first-play set, 4, would lie outside
    // it; it is changed before StartLevel deals.
    firstPlay->set2 = 3;
    StartLevel();
    WaitForDeal();
    ASSERT_TRUE(right->ads);
    // No adapter: nothing shows, nothing is paid, the card stays.
    right->OnClickOption();
    // Longer than the one-second hold, so a card that is still active shows that no pick began.
    Run(1.5);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(right->object().activeSelf());
    PayingAds adapter;
    AdsManager::adsMediation = &adapter;
    right->OnClickOption();
    // The tap only asks for the video; the pick is announced when OnRewarded reports the payment.
    EXPECT_TRUE(taps.empty());
    AdsManager::Instance()->OnRewarded();
    EXPECT_EQ(taps, (std::vector<int>{1}));
    EXPECT_EQ(adapter.requests, (std::vector<RewardFor>{RewardFor::PickAdsItem}));
    EXPECT_EQ(OrluManager::Instance()->adsCount, 1);
    EXPECT_TRUE(AdsManager::WAS_PICK_ITEM());
    // The static pointer refers to the local adapter, so it is cleared before the adapter goes out
    // of scope.
    AdsManager::adsMediation = nullptr;
}

TEST_F(PickFlowTest, PickSequenceHidesBothCardsAfterASecondAndLandsOnlyAtTheEndOfTheFlight) {
    Build({Kind::face, Kind::hair, Kind::shirt, Kind::skirt, Kind::shoe, Kind::accessory});
    StartLevel();
    WaitForDeal();
    EXPECT_EQ(slots[0]->textKind->text, "face");
    EXPECT_EQ(slots[1]->textKind->text, "hair");
    EXPECT_TRUE(slots[0]->face->object().activeSelf());
    EXPECT_FALSE(slots[0]->hair->object().activeSelf());
    EXPECT_TRUE(slots[0]->frameWait->object().activeSelf());
    EXPECT_FALSE(slots[1]->frameWait->object().activeSelf());
    EXPECT_FALSE(slots[1]->tickDone->object().activeSelf());

    zv::Vec2 iconPos = right->iconItem->object().rect().position();
    right->OnClickOption();
    // Times since the tap: at 0.9 s both cards are up, at 1.1 s they are hidden and the icon is
    // 0.1 s into its flight, and at 1.6 s the flight that ends at 1.5 s is over.
    Run(0.9);
    EXPECT_TRUE(left->object().activeSelf());
    EXPECT_TRUE(landed.empty());
    Run(0.2);
    EXPECT_FALSE(left->object().activeSelf());
    EXPECT_FALSE(right->object().activeSelf());
    zv::Image* flying = flight->sprite();
    EXPECT_TRUE(flying->enabled());
    // On the first deal the right card shows the second first-play set, 4, for the first kind in
    // the order.
    EXPECT_EQ(flying->sprite->name, "itemicon/face_4");
    EXPECT_TRUE(landed.empty());
    zv::Vec2 p = flight->object().rect().position();
    EXPECT_NE(p.x, iconPos.x);  // on its way
    Run(0.5);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0], (std::pair<Kind, int>{Kind::face, 4}));
    zv::Vec2 end = flight->object().rect().position();
    zv::Vec2 slot0 = slots[0]->object().rect().position();
    EXPECT_NEAR(end.x, slot0.x, 0.5);
    EXPECT_NEAR(end.y, slot0.y, 0.5);
    EXPECT_FALSE(flying->enabled());
    EXPECT_EQ(flight->object().rect().localScale.x, 1);
    EXPECT_TRUE(slots[0]->tickDone->object().activeSelf());
    EXPECT_FALSE(slots[0]->frameWait->object().activeSelf());
    EXPECT_TRUE(slots[1]->frameWait->object().activeSelf());

    // Each landing leads to the next kind's deal without another StartLevel, so five more rounds
    // finish the row.
    for (int k = 1; k < 6; ++k) {
        WaitForDeal();
        PickAndLand(left);
    }
    for (KindMakeUpUI* slot : slots) {
        EXPECT_TRUE(slot->tickDone->object().activeSelf());
        EXPECT_FALSE(slot->frameWait->object().activeSelf());
    }
    // The next level resets the row; the labels stay those of the first start.
    StartLevel();
    EXPECT_TRUE(slots[0]->frameWait->object().activeSelf());
    EXPECT_FALSE(slots[0]->tickDone->object().activeSelf());
    EXPECT_FALSE(slots[5]->frameDone->object().activeSelf());
    EXPECT_EQ(slots[0]->textKind->text, "face");
}

TEST_F(PickFlowTest, FlightScalesFromTheIconScaleToHalf) {
    Build();
    AddSprite("icon", 300, 150);
    // Starts a flight without any card. Half-way through the 0.5 s the scale must lie strictly
    // between 0.8 and half of that, 0.4.
    flight->SetSprite(Kind::skirt, 3, engine->resources().LoadSprite("icon"), {100, 100}, 0.8f);
    EXPECT_EQ(flight->object().rect().sizeDelta.x, 300);
    Run(0.25);
    float mid = flight->object().rect().localScale.x;
    EXPECT_LT(mid, 0.8f);
    EXPECT_GT(mid, 0.4f);
    Run(0.3);
    ASSERT_EQ(landed.size(), 1u);
    zv::Vec2 slot2 = slots[2]->object().rect().position();
    EXPECT_NEAR(flight->object().rect().position().x, slot2.x, 0.5);
}

TEST_F(PickFlowTest, CharacterGesturesTowardTheTappedCardAndReturnsToIdle) {
    Build();
    for (int side : {1, 0}) {
        channels.clickPick->Raise(side);
        zv::TrackEntry* entry = doll->state().GetCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->animation().name, side ? "right hand" : "left hand");
        // The gesture starts 0.6 s in, so only 0.6 s of its 1.2 s remain and the 0.7 s run is
        // enough to fall back to idle.
        EXPECT_FLOAT_EQ(entry->trackTime(), 0.6f);
        Run(0.7);  // 1.2 s animation begun 0.6 s in
        EXPECT_EQ(doll->state().GetCurrent(0)->animation().name, "idle");
        EXPECT_TRUE(doll->state().GetCurrent(0)->loop());
    }
}

TEST_F(PickFlowTest, SkinCompositionAddsPartsInOrderAndSkipsMissingOnes) {
    Build();
    DataCharacter look;
    look.idHair = 2;
    look.idShirt = 3;
    look.idShoe = 3;
    // The doll has no Face/77, so this part is skipped and logged while the others are still
    // added.
    look.idFace = 77;
    DressSkeleton(*doll, look);
    zv::Skeleton& s = doll->skeleton();
    EXPECT_EQ(s.skin()->name(), "new-skin");
    // The shirt comes after the hair, so the shared slot shows the shirt's piece.
    zv::Skin* composed = s.skin();
    int top = doll->data()->FindSlotIndex("top");
    ASSERT_TRUE(composed->FindAttachment(top, "top"));
    EXPECT_EQ(composed->FindAttachment(top, "top"),
              doll->data()->FindSkin("Shirt/3")->FindAttachment(top, "top"));
    EXPECT_EQ(s.slots()[static_cast<size_t>(top)].attachment, composed->FindAttachment(top, "top"));
    EXPECT_EQ(log.Count("LEVEL: skin not found: Face/77 (the base body shows instead)"), 1);
    DressSkeleton(*doll, look);
    EXPECT_EQ(log.Count("LEVEL: skin not found: Face/77 (the base body shows instead)"), 1);
    // Nothing picked: the base body.
    DressSkeleton(*doll, DataCharacter{});
    int hair = doll->data()->FindSlotIndex("hair");
    EXPECT_EQ(s.slots()[static_cast<size_t>(hair)].attachment,
              doll->data()->defaultSkin()->FindAttachment(hair, "hair"));
    // The default skin has no piece for top, so the shirt must be gone and the slot empty.
    EXPECT_FALSE(s.slots()[static_cast<size_t>(top)].attachment);
}

TEST_F(PickFlowTest, PlayScreenModelWearsEachPickAsItLands) {
    Build();
    character->ChangeCharacter(Kind::shoe, 3);
    int shoe = doll->data()->FindSlotIndex("shoe");
    EXPECT_TRUE(doll->skeleton().slots()[static_cast<size_t>(shoe)].attachment);
    character->ResetCharacter();
    EXPECT_FALSE(doll->skeleton().slots()[static_cast<size_t>(shoe)].attachment);
    // A value outside the dealt kinds must leave the look as ResetCharacter left it.
    character->ChangeCharacter(static_cast<Kind>(8), 3);
    EXPECT_EQ(character->dataCharacter, DataCharacter{});
}

TEST_F(PickFlowTest, SquashPrevailsWhileItMovesThenTheWobbleShows) {
    Build();
    auto feel = std::make_shared<SO_DataSpringFeel>();
    feel->offsetSpringFeel = 0.2f;
    feel->frequency = 30;
    right->so_DataSpringFeel = feel;
    // Hidden, then filled, then shown: the wobble that started while hidden has to be there still
    // once the card appears.
    right->SetActiveOption(false);
    right->SetDataOption(Kind::hair, 4, true);  // locked: the wobble starts while hidden
    right->SetActiveOption(true);
    // No deal runs in this test, so the flag that the cards share is opened by hand.
    Option::canPick = true;
    Run(0.1);
    zv::Vec3 s = right->object().rect().localScale;
    EXPECT_NE(s.x, s.y);  // wobbling
    // PickOption is called directly because the card is locked and OnClickOption would wait for a
    // video.
    right->PickOption();
    Frame();
    s = right->object().rect().localScale;
    EXPECT_EQ(s.x, s.y);  // squashed evenly
    EXPECT_LT(s.x, 0.9f);
    Run(0.8);
    EXPECT_EQ(right->currentScale, 0);
    // Settled: the wobble's stretch shows again.
    right->object().Get<SpringEffectOption>()->currentPos = 0.03f;
    Frame();
    s = right->object().rect().localScale;
    EXPECT_LT(s.x, 1);
    EXPECT_GT(s.y, 1);
}

TEST_F(PickFlowTest, TutorialShowsOnceAndPopsTheRefreshButtonInAfterTheFirstTap) {
    Build();
    zv::Scene& scene = engine->scene();
    zv::SceneObject* holder = scene.CreateObject("Holder");
    holder->SetActive(false);
    zv::SceneObject* refresh = scene.CreateObject("BtnRefresh", holder);
    zv::SceneObject* hand = scene.CreateObject("Hand", holder);
    zv::SceneObject* tutObj = scene.CreateObject("Tutorial", holder);
    Tutorial* tut = tutObj->AddComponent<Tutorial>();
    tut->so_ClickOption = channels.clickPick;
    tut->refreshItem = refresh;
    tut->unActiveObj = {refresh};
    tut->ActiveObj = {hand};
    // Activated only now that the channel and the object lists are set, since the tutorial acts as
    // soon as it is shown.
    holder->SetActive(true);
    EXPECT_FALSE(GlobalFieldUtils::FIRST_USER());
    EXPECT_FALSE(refresh->activeSelf());
    EXPECT_TRUE(hand->activeSelf());
    channels.clickPick->Raise(0);
    EXPECT_TRUE(refresh->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(refresh->rect().localScale.x, 0);
    Run(0.6);
    EXPECT_FLOAT_EQ(refresh->rect().localScale.x, 1);
    channels.clickPick->Raise(1);  // unsubscribed: nothing more happens
    // The next level start removes the tutorial for good.
    holder->SetActive(false);
    holder->SetActive(true);
    Frame();
    EXPECT_TRUE(refresh->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(holder->Find("Tutorial"), nullptr);
}

TEST_F(PickFlowTest, ResultModelSavesTheLookAndSpotsChristmasOutfits) {
    Build();
    zv::SceneObject* obj = engine->scene().CreateObject("ResultCharacter");
    obj->SetActive(false);
    auto* group = obj->AddComponent<zv::CanvasGroup>();
    group->alpha = 0;
    auto* model = obj->AddComponent<zv::SkeletonGraphic>(doll->data());
    CharacterResult* result = obj->AddComponent<CharacterResult>();
    result->skeleton = model;
    obj->SetActive(true);
    DataCharacter look;
    look.idShirt = 3;
    result->ShowResult(&look);
    EXPECT_EQ(group->alpha, 1);
    ASSERT_EQ(OrluManager::Instance()->DataSave.dataSaveCharacter.size(), 1u);
    EXPECT_EQ(OrluManager::Instance()->DataSave.dataSaveCharacter[0]->data, look);
    EXPECT_EQ(model->skeleton().skin()->name(), "new-skin");
    result->EndShow();
    EXPECT_EQ(group->alpha, 0);
    result->ShowResult(nullptr);  // re-dresses, saves nothing
    EXPECT_EQ(OrluManager::Instance()->DataSave.dataSaveCharacter.size(), 1u);

    struct Case {
        int skirt, shirt;
        bool noel;
    } cases[] = {{24, 26, true}, {24, 23, false}, {30, 30, true}, {23, 28, false}, {0, 0, false}};
    for (const Case& c : cases) {
        DataCharacter d;
        d.idSkirt = c.skirt;
        d.idShirt = c.shirt;
        result->dataCharacter = d;
        EXPECT_EQ(result->ClothesNoel(), c.noel) << c.skirt << "/" << c.shirt;
    }
}

TEST_F(PickFlowTest, DealEndsInTheIdleLoopAndOpensTheCardsToTaps) {
    Build();
    StartLevel();
    Run(1.1);
    EXPECT_EQ(sheep->state().GetCurrent(0)->animation().name, "idle");
    EXPECT_TRUE(Option::canPick);
}

}  // namespace
}  // namespace zevora

namespace zevora {
namespace {

TEST_F(PickFlowTest, CardsDimWhileTheDealRunsAndShakeAtATapThenBrightenWhenTappable) {
    Build();
    StartLevel();
    // Times since the level start: the tap at 0.5 s falls in the deal, the shake runs at 0.6 s and
    // is over by 0.9 s while the deal still goes on, and at 1.4 s the cards take taps.
    Run(0.5);  // the pair shows after 0.4 s; "phai" runs to 1 s
    ASSERT_TRUE(left->object().activeInHierarchy());
    zv::Image* card = left->object().Get<zv::Image>();
    EXPECT_LT(left->readiness(), 0.01f);
    EXPECT_LT(card->color.r, 0.85f) << "a card that takes no taps yet is dimmed";
    EXPECT_LT(left->iconItem->color.a, 0.6f);

    left->OnClickOption();
    EXPECT_TRUE(left->shaking()) << "a tap while dealing answers \"not yet\"";
    Run(0.1);
    EXPECT_NE(left->object().rect().localRotation, 0);
    EXPECT_TRUE(taps.empty()) << "and is still ignored";
    Run(0.3);
    EXPECT_FALSE(left->shaking());
    EXPECT_EQ(left->object().rect().localRotation, 0);

    Run(0.5);  // the deal has completed
    EXPECT_FLOAT_EQ(left->readiness(), 1);
    EXPECT_FLOAT_EQ(card->color.r, 1);
    EXPECT_FLOAT_EQ(left->iconItem->color.a, 1);
    left->OnClickOption();
    EXPECT_FALSE(left->shaking());
    // A count of one shows that the early tap was dropped and not kept for later.
    EXPECT_EQ(taps.size(), 1u);
    // Still inside the one-second hold, so both cards are on screen to be compared.
    Run(0.3);
    EXPECT_FLOAT_EQ(card->color.r, 1) << "the chosen card stays bright";
    EXPECT_LT(right->object().Get<zv::Image>()->color.r, 0.85f) << "the other one dims";
}

}  // namespace
}  // namespace zevora
