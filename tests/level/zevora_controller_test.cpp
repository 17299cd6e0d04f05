/*
 * Plays levels through a fixture scene and checks which set ids the left and right cards carry,
 * when the right card is locked, how the bags of ids drain and refill, and how taps, refreshes,
 * unlocks and abandoned levels change that. A test that replaces the catalogue does so before
 * Build, then StartLevel opens a level and WaitForDeal and PickAndLand take turns, one pair of
 * calls per kind. One beauty id serves the whole level, while not-beauty ids are drawn from a
 * separate bag for each kind. FinishFirstPlay skips the scripted first level, so tests of ordinary
 * draws call it first or end that phase with a refresh.
 */
#include <algorithm>
#include <set>

#include "content/so_reward_view.h"
#include "core/global_field_utils.h"
#include "idle/orlu_manager.h"
#include "level_scene.h"
#include "monetization/purchase_manager.h"
#include "services/ab_test_manager.h"

namespace zevora {
namespace {

using testing::CatalogueRow;
using ZevoraControllerTest = testing::LevelScene;

bool Has(const std::vector<int32_t>& v, int32_t id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

// The bag checks sit inside the loop, so a refill that brought set 1 or 4 back halfway fails at
// the kind where it happens. Picks alternate between the sides to show that the choice has no
// influence on what is dealt next.
TEST_F(ZevoraControllerTest, FirstLevelDealsTheFirstPlaySetsEverywhereAndKeepsThemOutOfTheBags) {
    Build();
    StartLevel();
    std::vector<Kind> dealt;
    for (int k = 0; k < 6; ++k) {
        WaitForDeal();
        ASSERT_TRUE(left->object().activeSelf());
        // Neither set is locked: the not-beauty piece left, the beauty piece right.
        EXPECT_EQ(left->id, 1);
        EXPECT_EQ(right->id, 4);
        EXPECT_FALSE(right->ads);
        dealt.push_back(left->kind);
        EXPECT_FALSE(Has(controller->listSetBeautyCurrent, 4));
        for (Kind kind : kAllKinds) EXPECT_FALSE(Has(*controller->NotBeautyBag(kind), 1)) << KindName(kind);
        EXPECT_TRUE(ZevoraController::PLAY_FIRST_TIME_LR());
        PickAndLand(k % 2 ? right : left);
    }
    EXPECT_EQ(dealt, (std::vector<Kind>{Kind::hair, Kind::shirt, Kind::skirt, Kind::accessory, Kind::shoe,
                                        Kind::face}));
    // The flag was still up at the sixth deal, so it is the landing of the last piece that ends
    // the first play.
    EXPECT_FALSE(ZevoraController::PLAY_FIRST_TIME_LR());
    // The pref holds 1 while the getter returns false: the stored value marks the first play as
    // over, not as running.
    EXPECT_EQ(prefs.Saved().at("PLAY_FIRST_TIME_LR"), zv::PrefValue(1));
    EXPECT_EQ(landed.size(), 6u);
    // Nothing is dealt after the last kind.
    Run(2);
    // Two seconds is longer than a new pair needs to appear, so hidden cards here mean that
    // nothing was dealt.
    EXPECT_FALSE(left->object().activeSelf());
    EXPECT_FALSE(right->object().activeSelf());
}

// One row of the table: the first three flags choose the inputs, the rest is the expected result.
// Only the right card has a lock column, because the left one is expected to be free in every row.
struct SideCase {
    bool beautyLocked, uglyLocked, reward;
    int left, right;
    bool lock;
};

// Calls DetectZevoraItem directly, so no animation has to be waited for. Without a reward piece
// the beauty set goes right unless it is free and the other one is locked. In the third row beauty
// set 3 is free and set 2 is locked, so 3 moves left and 2 is dealt right with the lock.
TEST_F(ZevoraControllerTest, SidesAndLockFollowTheCatalogue) {
    // Set 1 not-beauty free, 2 not-beauty locked, 3 beauty free, 4 beauty locked, 5 a reward set.
    SetCatalogue({{false, false}, {false, true}, {true, false}, {true, true}, {true, false}});
    Build();
    FinishFirstPlay();
    // Level 5 lies beyond the early levels in which the lock can be lifted, so the locks seen here
    // follow from the catalogue.
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(5);
    const SideCase cases[] = {
        {false, false, false, 1, 3, false},
        {true, false, false, 1, 4, true},
        {false, true, false, 3, 2, true},
        {true, true, false, 2, 4, true},
        // With a reward piece it takes the not-beauty piece's place on the left; the beauty
        // piece is locked only by its own flag.
        {false, false, true, 5, 3, false},
        {false, true, true, 5, 3, false},
        {true, true, true, 5, 4, true},
    };
    OrluManager* orlu = OrluManager::Instance();
    // The id stays at 5 for the whole table. Rows without a reward still deal set 1, 2 or 3 on the
    // left, so it is the kind list that decides whether a reward piece appears.
    orlu->idSetRewardSave = 5;
    for (const SideCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.beautyLocked << c.uglyLocked << c.reward);
        controller->currentIDSetBeauty = c.beautyLocked ? 4 : 3;
        controller->currentKind = Kind::shirt;
        // A bag with a single id makes the random draw certain. It is filled again for each row
        // because dealing takes ids out.
        controller->listSetNotBeautyShirt = {c.uglyLocked ? 2 : 1};
        orlu->listKinds->clear();
        if (c.reward) orlu->listKinds->push_back(Kind::shirt);
        controller->DetectZevoraItem(Kind::shirt);
        EXPECT_EQ(left->id, c.left);
        EXPECT_FALSE(left->ads);
        EXPECT_EQ(right->id, c.right);
        EXPECT_EQ(right->ads, c.lock);
        EXPECT_EQ(right->adsIcon->activeSelf(), c.lock);
    }
}

// Every set in this catalogue is locked, so an unlocked right card can only come from the switch.
// The lock has to return between the first and second kind of level 2.
TEST_F(ZevoraControllerTest, RemoveRewardAdFirstOpenLevelCoversLevelOneAndTheFirstKindOfLevelTwo) {
    SetCatalogue({{false, true}, {false, true}, {false, true}, {true, true}, {true, true}, {true, true}});
    Build({Kind::hair, Kind::shirt, Kind::face});
    ABTestManager::SetREMOVE_REWARD_AD_FIRST_OPEN_LEVEL(true);
    StartLevel();
    for (int k = 0; k < 3; ++k) {
        WaitForDeal();
        EXPECT_FALSE(right->ads) << "level 1 kind " << k;
        PickAndLand(left);
    }
    StartLevel();
    WaitForDeal();
    EXPECT_FALSE(right->ads) << "level 2 kind 0";
    PickAndLand(left);
    WaitForDeal();
    EXPECT_TRUE(right->ads) << "level 2 kind 1";

    // Switched off, the very first deal is locked.
    ABTestManager::SetREMOVE_REWARD_AD_FIRST_OPEN_LEVEL(false);
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(0);
    controller->DetectZevoraItem(controller->currentKind);
    EXPECT_TRUE(right->ads);
}

// Three draws that produce three different ids prove that none was repeated within the cycle,
// whatever the random order was.
TEST_F(ZevoraControllerTest, BagsNeverRepeatBeforeEveryIdWasDrawn) {
    Build();
    for (Kind kind : {Kind::hair, Kind::face}) {
        for (int cycle = 0; cycle < 20; ++cycle) {
            std::set<int> drawn;
            for (int i = 0; i < 3; ++i) drawn.insert(controller->GetIdSetNotBeauty(kind));
            EXPECT_EQ(drawn, (std::set<int>{1, 2, 3})) << KindName(kind) << " cycle " << cycle;
            // The bag is full again straight after the third draw: it refills when the last id
            // leaves, not when the next one is asked for.
            EXPECT_EQ(controller->NotBeautyBag(kind)->size(), 3u);
        }
    }
    // A kind outside the enumeration has no bag and gets set 1.
    EXPECT_EQ(controller->GetIdSetNotBeauty(static_cast<Kind>(9)), 1);
    // Emptying the bag first makes the cycles start at a full refill, whatever Build left in it,
    // and shows that drawing from an empty bag fills it.
    controller->listSetBeautyCurrent.clear();
    for (int cycle = 0; cycle < 10; ++cycle) {
        std::set<int> drawn;
        for (int i = 0; i < 5; ++i) drawn.insert(controller->GetIdSetBeauty());
        EXPECT_EQ(drawn, (std::set<int>{4, 5, 6, 7, 8})) << "cycle " << cycle;
    }
}

// Of 28 sets the first two are not beauty, 10 and 11 belong to the reward view, and of those above
// 20 only 26 has been unlocked. That leaves 3 to 20 without two ids, plus 26, which makes 17.
TEST_F(ZevoraControllerTest, BeautyBagLeavesOutLockedRewardSpecialAndChristmasSets) {
    std::vector<CatalogueRow> rows(28, CatalogueRow{true});
    rows[0].beauty = rows[1].beauty = false;
    SetCatalogue(rows);
    auto rewardView = std::make_shared<SO_RewardView>();
    rewardView->idSet = {10, 11};
    // The reward view and the flag for set 26 have to be in place before Build, because the bag is
    // compared right after it.
    engine->resources().Add<SO_RewardView>("RewardViewCount", rewardView);
    GlobalFieldUtils::SetSET_26(true);
    Build();
    std::vector<int32_t> expected;
    for (int id = 3; id <= 20; ++id)
        if (id != 10 && id != 11) expected.push_back(id);
    expected.push_back(26);
    EXPECT_EQ(controller->listSetBeautyCurrent, expected);

    // Filling appends to what is left: nothing is cleared first.
    controller->FillListCurrentBeauty();
    // The bag goes from 17 to 34 entries with each id in it twice, so code that wants an id once
    // per cycle may only fill an empty bag.
    EXPECT_EQ(controller->listSetBeautyCurrent.size(), 2 * expected.size());

    // A view-reward set unlocked joins the bag and ends the reward pieces.
    OrluManager::Instance()->listKinds->push_back(Kind::hair);
    rewardView->ClaimSet(10);
    EXPECT_EQ(controller->listSetBeautyCurrent.back(), 10);
    EXPECT_TRUE(OrluManager::Instance()->listKinds->empty());
}

// Owned sets are drawn ahead of the bag, highest id first, and a draw resets the saved value of
// its set to 0. The sum of the three being 0 shows that no claim is left over to be dealt a second
// time.
TEST_F(ZevoraControllerTest, BoughtSpecialSetsComeFirstInTheOrder23To21) {
    std::vector<CatalogueRow> rows(28, CatalogueRow{true});
    rows[0].beauty = rows[1].beauty = false;
    SetCatalogue(rows);
    PurchaseManager::SetSpecialOffer(true);
    OrluManager::SetSET_21(21);
    OrluManager::SetSET_22(22);
    OrluManager::SetSET_23(23);
    Build();
    EXPECT_EQ(controller->GetIdSetBeauty(), 23);
    EXPECT_EQ(controller->GetIdSetBeauty(), 22);
    EXPECT_EQ(controller->GetIdSetBeauty(), 21);
    EXPECT_EQ(OrluManager::SET_21() + OrluManager::SET_22() + OrluManager::SET_23(), 0);
    // Each was taken out of the bag as well: the rest of the cycle draws other sets.
    size_t left_ = controller->listSetBeautyCurrent.size();
    // The count is read before the loop because drawing shrinks the bag. Exactly that many draws
    // stop at the refill, after which the bought ids may come up again.
    for (size_t i = 0; i < left_; ++i) {
        int id = controller->GetIdSetBeauty();
        EXPECT_TRUE(id < 21 || id > 23) << id;
    }
}

// A refresh deals the current kind again instead of moving on, and the first-play flag falls
// inside Raise, before any new card is shown.
TEST_F(ZevoraControllerTest, RefreshEndsFirstPlayAndDrawsFromTheBags) {
    Build();
    StartLevel();
    WaitForDeal();
    PickAndLand(left);
    WaitForDeal();
    ASSERT_EQ(left->kind, Kind::shirt);
    channels.refreshItem->Raise();
    EXPECT_FALSE(ZevoraController::PLAY_FIRST_TIME_LR());
    WaitForDeal();
    EXPECT_EQ(left->kind, Kind::shirt);
    // Both ids are pooled because the side a set lands on depends on the locks.
    std::set<int> shown{left->id, right->id};
    EXPECT_EQ(shown.count(1), 0u);  // set1 is out of every bag until they refill
    EXPECT_EQ(shown.count(4), 0u);
    EXPECT_NE(controller->currentIDSetBeauty, 4);
    // The later kinds come from the bags too, with the refreshed beauty set.
    int beauty = controller->currentIDSetBeauty;
    // The beauty id is compared with the next deal to show that the refreshed set stays for the
    // rest of the level.
    PickAndLand(left);
    WaitForDeal();
    EXPECT_EQ(left->kind, Kind::skirt);
    EXPECT_TRUE(left->id == beauty || right->id == beauty);
    EXPECT_NE(left->id, 1);
}

// While the controller is inactive the refresh event must neither change the current set nor use
// up the purchase: SET_23 still reads 23 afterwards. The next StartLevel is what turns it into the
// beauty set.
TEST_F(ZevoraControllerTest, RefreshWhileInactiveDoesNothingAndPendingSetsWaitForTheNextLevel) {
    std::vector<CatalogueRow> rows(28, CatalogueRow{true});
    rows[0].beauty = rows[1].beauty = false;
    SetCatalogue(rows);
    Build();
    FinishFirstPlay();
    StartLevel();
    WaitForDeal();
    int beauty = controller->currentIDSetBeauty;
    controller->object().SetActive(false);
    PurchaseManager::SetSpecialOffer(true);
    OrluManager::SetSET_23(23);
    channels.refreshItem->Raise();
    EXPECT_EQ(controller->currentIDSetBeauty, beauty);
    EXPECT_EQ(OrluManager::SET_23(), 23);
    StartLevel();
    EXPECT_EQ(controller->currentIDSetBeauty, 23);
}

TEST_F(ZevoraControllerTest, ChristmasSetUnlockedBetweenLevelsIsTheNextBeautySet) {
    Build();
    FinishFirstPlay();
    channels.unlockNoelSkin->Raise(25);
    // Unlocking this way replaces the content of the bag, where a claimed reward set is only
    // appended. With one id left the next draw is certain.
    EXPECT_EQ(controller->listSetBeautyCurrent, (std::vector<int32_t>{25}));
    StartLevel();
    EXPECT_EQ(controller->currentIDSetBeauty, 25);
}

TEST_F(ZevoraControllerTest, TapsAreIgnoredFromAPickUntilTheNextDealHasPlayed) {
    Build();
    StartLevel();
    Run(0.5);  // cards show at 0.4 s, "phai" is still playing
    // The card must be visible here, otherwise the ignored tap would prove nothing about the
    // animation.
    ASSERT_TRUE(left->object().activeSelf());
    left->OnClickOption();
    EXPECT_TRUE(taps.empty());
    Run(0.6);
    left->OnClickOption();
    right->OnClickOption();  // within the second after the pick
    EXPECT_EQ(taps, (std::vector<int>{0}));
    Run(2.0);  // landed, next pair dealt and showing, "phai" not yet over
    ASSERT_EQ(landed.size(), 1u);
    ASSERT_TRUE(right->object().activeSelf());
    right->OnClickOption();
    EXPECT_EQ(taps.size(), 1u);
    Run(0.6);
    right->OnClickOption();
    EXPECT_EQ(taps, (std::vector<int>{0, 1}));
}

// The order starts with face and ends with shirt, so a record filled by position instead of by
// kind would put ids into the wrong fields.
TEST_F(ZevoraControllerTest, RecordHoldsEveryPickInItsKindWhateverTheOrder) {
    Build({Kind::face, Kind::hair, Kind::shoe, Kind::skirt, Kind::accessory, Kind::shirt});
    FinishFirstPlay();
    StartLevel();
    DataCharacter expected;
    for (int k = 0; k < 6; ++k) {
        WaitForDeal();
        Option* card = k % 2 ? left : right;
        // The id is copied before the pick, since the same card object is used for the next deal.
        expected.Set(card->kind, card->id);
        PickAndLand(card);
    }
    EXPECT_EQ(character->dataCharacter, expected);
    // Two empty records would also compare equal, so some fields are checked for real ids.
    EXPECT_NE(expected.idHair, 0);
    EXPECT_NE(expected.idShirt, 0);
    // The next level starts a fresh record.
    StartLevel();
    EXPECT_EQ(character->dataCharacter, DataCharacter{});
}

// Leaving mid-level gives nothing back: the hair bag falls from two ids to one at the restart, and
// the first beauty set stays out of the bag, so the new draw cannot repeat it.
TEST_F(ZevoraControllerTest, AbandonedLevelRestartsAtTheFirstKindWithANewBeautySet) {
    Build();
    FinishFirstPlay();
    StartLevel();
    WaitForDeal();
    int firstBeauty = controller->currentIDSetBeauty;
    PickAndLand(left);
    WaitForDeal();
    PickAndLand(left);
    WaitForDeal();
    ASSERT_EQ(left->kind, Kind::skirt);
    ASSERT_EQ(controller->listSetNotBeautyHair.size(), 2u);
    // Home button: the play screen goes away mid-level and a new level starts later.
    root->SetActive(false);
    Run(1);
    StartLevel();
    WaitForDeal();
    EXPECT_EQ(left->kind, Kind::hair);
    EXPECT_NE(controller->currentIDSetBeauty, firstBeauty);
    EXPECT_FALSE(Has(controller->listSetBeautyCurrent, firstBeauty));
    EXPECT_EQ(character->dataCharacter.idShirt, 0);
    EXPECT_EQ(list->currentIndex, 0);
    // The abandoned hair draw did not go back: the bag only lost the new draw.
    EXPECT_EQ(controller->listSetNotBeautyHair.size(), 1u);
}

TEST_F(ZevoraControllerTest, BagsThatStayEmptyFallBackWithOneWarning) {
    // No not-beauty set at all, no beauty set outside the special ones.
    SetCatalogue({{true}, {true}});
    Build();
    // The catalogue has two rows only, so the default second set, 4, would not exist. The beauty
    // fallback returns this id.
    firstPlay->set2 = 2;
    FinishFirstPlay();
    controller->listSetBeautyCurrent.clear();
    // A refill leaves out special sets that are not owned, so the bag is still empty after it and
    // the fallback has to step in.
    controller->listSetBeauty = {21};  // only a special set nobody owns
    EXPECT_EQ(controller->GetIdSetBeauty(), 2);
    EXPECT_EQ(controller->GetIdSetBeauty(), 2);
    EXPECT_EQ(log.Count("LEVEL: no beauty set left to draw - dealing set 2 instead"), 1);
    EXPECT_EQ(controller->GetIdSetNotBeauty(Kind::hair), 1);
    EXPECT_EQ(controller->GetIdSetNotBeauty(Kind::shoe), 1);
    // Hair and shoe both fell back, yet there is one warning: it is given once, not once per kind.
    EXPECT_EQ(log.Count("LEVEL: the catalogue has no not-beauty set - dealing set 1 instead"), 1);
    StartLevel();
    WaitForDeal();
    EXPECT_TRUE(left->object().activeSelf());
}

// The first play keeps set 1 out of the bags, and with no other not-beauty set the hair bag ends
// up empty. The next level must still deal set 1 instead of finding nothing.
TEST_F(ZevoraControllerTest, OnlyNotBeautySetIsDealtAgainAfterTheFirstLevel) {
    SetCatalogue({{false}, {true}, {true}, {true}});
    Build({Kind::hair, Kind::shirt});
    firstPlay->set2 = 2;
    StartLevel();
    for (int k = 0; k < 2; ++k) {
        WaitForDeal();
        PickAndLand(left);
    }
    EXPECT_TRUE(controller->listSetNotBeautyHair.empty());
    StartLevel();
    WaitForDeal();
    EXPECT_EQ(left->id, 1);
    EXPECT_EQ(controller->listSetNotBeautyHair, (std::vector<int32_t>{1}));  // refilled, drawn, refilled
}

}  // namespace
}  // namespace zevora

namespace zevora {
namespace {

TEST_F(ZevoraControllerTest, KindOrderChangedMidLevelAppliesFromTheNextLevel) {
    const std::vector<Kind> orderA = {Kind::hair,      Kind::shirt, Kind::skirt,
                                      Kind::accessory, Kind::shoe,  Kind::face};
    // The exact reverse of the first order, so no kind has the same place in both and a mix of the
    // two cannot go unnoticed.
    const std::vector<Kind> orderB = {Kind::face,  Kind::shoe,  Kind::accessory,
                                      Kind::skirt, Kind::shirt, Kind::hair};
    Build(orderA);
    auto b = std::make_shared<SO_OrderItem>();
    b->orderItem = orderB;
    engine->resources().Add<SO_OrderItem>("OrderItem B", b);
    FinishFirstPlay();

    StartLevel();
    std::vector<Kind> dealt;
    for (int k = 0; k < 6; ++k) {
        WaitForDeal();
        dealt.push_back(left->kind);
        // The remote fetch lands after the second pick.
        if (k == 2) ABTestManager::SetORDER_ITEM(1);
        PickAndLand(left);
    }
    EXPECT_EQ(dealt, orderA) << "the level keeps the order it started with";
    ASSERT_EQ(landed.size(), 6u);
    // If the new order took over after the third pick, the level would go on with skirt, shirt and
    // hair, and accessory, shoe and face would never be dealt.
    for (size_t i = 0; i < landed.size(); ++i) EXPECT_EQ(landed[i].first, orderA[i]);
    const DataCharacter& look = character->dataCharacter;
    for (int id : {look.idHair, look.idShirt, look.idSkirt, look.idAccessory, look.idShoe, look.idFace})
        EXPECT_NE(id, 0) << "every kind was picked";
    for (KindMakeUpUI* slot : slots) EXPECT_TRUE(slot->tickDone->object().activeSelf());

    // The next level deals, labels and flies by the new order.
    StartLevel();
    WaitForDeal();
    EXPECT_EQ(left->kind, Kind::face);
    EXPECT_EQ(slots[0]->textKind->text, "face");
    EXPECT_EQ(slots[5]->textKind->text, "hair");
    // The slot position is read before the pick, and the icon is compared with it once it has
    // landed.
    zv::Vec2 slot0 = slots[0]->object().rect().position();
    PickAndLand(left);
    EXPECT_NEAR(flight->object().rect().position().x, slot0.x, 0.5f) << "a face icon flies to the face slot";
}

}  // namespace
}  // namespace zevora
