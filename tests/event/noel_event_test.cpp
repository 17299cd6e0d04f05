// The event's point rules, the result strip, the event button and the reward cards.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/event_calendar.h"
#include "content/event_chanels.h"
#include "content/item_icons.h"
#include "core/global_field_utils.h"
#include "event/btn_noel_event.h"
#include "event/change_bg_noel.h"
#include "event/event_screens.h"
#include "event/noel_event_popup.h"
#include "event/noel_progress.h"
#include "event/reward_ui_noel.h"
#include "platform/scene/scene_object.h"
#include "platform/time/stored_date.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"
#include "support/recording_streamer.h"

namespace zevora {
namespace {

// Stands in for the screen flow: it counts and stores what the event code asks to open, and lets a
// test claim that a screen change is in progress.
struct RecordingScreens : IEventScreens {
    int eventPopups = 0;
    std::vector<std::pair<int, std::vector<Kind>>> rewards;
    bool changing = false;
    void ActiveNoelEventPopup() override { ++eventPopups; }
    bool ScreenChanging() override { return changing; }
    // The callback is dropped, so nothing that waits for the reward popup to finish will run in
    // these tests.
    void ActiveRewardPopup(int _id, const std::vector<Kind>& _kinds, std::function<void()>) override {
        rewards.emplace_back(_id, _kinds);
    }
};

// Starts every test inside the event window with local time equal to UTC. The helpers build the
// event's components by hand and point them at the shared recorder.
class NoelEvent : public testing::GameFixture {
  protected:
    NoelEvent() {
        clock.SetFixedOffset(0);
        InWindow(true);
    }
    void InWindow(bool in) {
        // The first date leaves 3d:13h:59m to run; the second is one second past the end.
        clock.SetLocal(*ParseCalendarTime(in ? "2026-12-24T10:00:00" : "2026-12-28T00:00:00"));
    }
    void Points(int p) { NoelEventPopup::SetCOUNT_POINT_EVENT(p); }

    zv::SceneObject* Object(const char* name, zv::SceneObject* parent = nullptr) {
        return engine->scene().CreateObject(name, parent);
    }
    // Builds the result strip with the parts it writes to.
    NoelProgress* Strip() {
        zv::SceneObject* o = Object("NoelProgress");
        // The object stays inactive until its fields are set, because a component's start-up code
        // runs as soon as it is added to or switched on in an active object and would find null
        // pointers.
        o->SetActive(false);
        o->AddComponent<zv::CanvasGroup>();
        auto* p = o->AddComponent<NoelProgress>();
        p->imageBar = Object("Bar", o)->AddComponent<zv::Image>();
        // The strip reports progress through fillAmount, which only a filled image draws.
        p->imageBar->type = zv::Image::Type::Filled;
        p->textIndexReward = Object("Index", o)->AddComponent<zv::Text>("");
        p->textProgress = Object("Progress", o)->AddComponent<zv::Text>("");
        p->iconActive = Object("Icon", o)->AddComponent<zv::Image>();
        p->screens = &screens;
        o->SetActive(true);
        return p;
    }
    // Returns the button still inactive, so that a test can set the level count and date first;
    // the button decides whether to show when it is activated.
    BtnNoelEvent* EventButton() {
        zv::SceneObject* o = Object("BtnNoelEvent");
        o->SetActive(false);
        o->AddComponent<zv::Image>();
        o->AddComponent<zv::Button>();
        o->AddComponent<zv::CanvasGroup>();
        auto* btn = o->AddComponent<BtnNoelEvent>();
        btn->textTime = Object("Time", o)->AddComponent<zv::Text>("");
        btn->screens = &screens;
        return btn;
    }

    RecordingScreens screens;
};

TEST_F(NoelEvent, FormatTimeHasNoLeadingZerosAndNoSeconds) {
    // 273900 s is 3 * 86400 + 4 * 3600 + 5 * 60.
    EXPECT_EQ(NoelEventPopup::FormatTime(273900), "3d:4h:5m");
    EXPECT_EQ(NoelEventPopup::FormatTime(599), "0d:0h:9m");
    EXPECT_EQ(NoelEventPopup::FormatTime(0), "0d:0h:0m");
    EXPECT_EQ(NoelEventPopup::FormatTime(8 * 86400 - 1), "7d:23h:59m");
}

TEST_F(NoelEvent, SegmentsFollowTheThresholds) {
    struct Case {
        int points, index, y, x;
    };
    // With thresholds 2, 6, 11, 16 and 26 the segments are 2, 4, 5, 5 and 10 points long. At 5
    // points the second segment is running: y is 6 - 2 = 4 and x is 5 - 2 = 3. Reaching a
    // threshold exactly starts the next segment at 0, and at 26 nothing is left, so all three are
    // -1.
    const Case cases[] = {{0, 1, 2, 0},   {1, 1, 2, 1},   {2, 2, 4, 0},    {5, 2, 4, 3},
                          {6, 3, 5, 0},   {10, 3, 5, 4},  {11, 4, 5, 0},   {15, 4, 5, 4},
                          {16, 5, 10, 0}, {25, 5, 10, 9}, {26, -1, -1, -1}};
    for (const Case& c : cases) {
        Points(c.points);
        int index = NoelEventPopup::GetIndexReward();
        EXPECT_EQ(index, c.index) << c.points;
        EXPECT_EQ(NoelEventPopup::GetYProgress(index), c.y) << c.points;
        EXPECT_EQ(NoelEventPopup::GetXProgress(index), c.x) << c.points;
    }
    // Reward indexes run from 1 to 5, and anything outside gives -1.
    EXPECT_EQ(NoelEventPopup::GetXProgress(0), -1);
    EXPECT_EQ(NoelEventPopup::GetXProgress(6), -1);
}

// The list has one bar height per point, so entry n - 1 belongs to n points. Each reward's height
// is spread evenly over the points of its segment and added to a base of 70.
TEST_F(NoelEvent, BarHeightsAccumulatePointByPoint) {
    std::array<float, kEventRewards> h{150, 220, 220, 220, 300};
    std::vector<float> heights = NoelEventPopup::BuildHeights(h);
    ASSERT_EQ(heights.size(), 26u);
    EXPECT_FLOAT_EQ(heights[0], 70 + 75);  // one point of the two-point first segment
    EXPECT_FLOAT_EQ(heights[1], 70 + 150);
    // Eleven points complete three segments, so entry 10 is 660.
    EXPECT_NEAR(heights[10], 70 + 150 + 220 + 220, 1e-3);
    EXPECT_NEAR(heights[25], 70 + 1110, 1e-3);
    // A card's threshold must equal the bar height at that reward's points, or cards would light
    // up before or after the bar reaches them. For the second reward that is entry 5: 70 + 150 +
    // 220 = 440.
    for (int r = 0; r < kEventRewards; ++r)
        EXPECT_NEAR(NoelEventPopup::CardThreshold(h, r),
                    heights[static_cast<size_t>(NoelEventPopup::point()[r] - 1)], 1e-3);
}

TEST_F(NoelEvent, StripAddsTheLevelsPointAndOpensThePopupWhenASegmentCompletes) {
    NoelProgress* strip = Strip();
    Points(0);
    // The strip first draws the old progress, 0/2, but the point is stored at once; the text and
    // bar catch up during the animation. Leaving the screen early therefore cannot lose the point.
    strip->ActiveProgress();
    EXPECT_FLOAT_EQ(strip->canvas->alpha, 1);
    EXPECT_EQ(strip->textIndexReward->text, "1");
    EXPECT_EQ(strip->textProgress->text, "0/2");
    EXPECT_EQ(NoelEventPopup::COUNT_POINT_EVENT(), 1);
    Run(0.6);
    EXPECT_EQ(strip->textProgress->text, "1/2");
    EXPECT_FLOAT_EQ(strip->imageBar->fillAmount, 0.5f);
    EXPECT_FALSE(strip->iconActive->enabled());
    // Half a segment is no reward, so no popup opens however long the strip stays.
    Run(1);
    EXPECT_EQ(screens.eventPopups, 0);

    strip->ActiveProgress();
    Run(0.6);
    EXPECT_EQ(strip->textProgress->text, "2/2");
    EXPECT_TRUE(strip->iconActive->enabled());
    // 1.1 s after the start the popup is still waiting; it opens within the next 0.2 s.
    Run(0.5);
    EXPECT_EQ(screens.eventPopups, 0);
    Run(0.2);
    EXPECT_EQ(screens.eventPopups, 1);  // 0.7 s after the bar filled
}

// Next pressed while the bar fills: the curtain is up when the popup would open.
TEST_F(NoelEvent, AResultLeftBeforeTheBarFillsOpensNoPopupBehindTheCurtain) {
    NoelProgress* strip = Strip();
    Points(1);
    strip->ActiveProgress();
    // Set after the strip has started, so the strip has to check for a screen change when the
    // popup is due, not only at the beginning.
    screens.changing = true;
    Run(1.5);
    // The segment did complete, so the missing popup is due to the screen change alone.
    EXPECT_TRUE(strip->iconActive->enabled());
    EXPECT_EQ(screens.eventPopups, 0);
}

TEST_F(NoelEvent, FifthRewardNeedsTenLevels) {
    NoelProgress* strip = Strip();
    Points(16);
    // From 16 points, ten levels lead to 26. The 1.5 s per level outlasts both the fill and the
    // wait for the popup, so each pass ends with the strip at rest.
    for (int level = 1; level <= 10; ++level) {
        strip->ActiveProgress();
        Run(1.5);
        EXPECT_EQ(strip->textIndexReward->text, "5");
        EXPECT_EQ(strip->textProgress->text, std::to_string(level) + "/10");
        EXPECT_EQ(screens.eventPopups, level == 10 ? 1 : 0) << level;
    }
    EXPECT_EQ(NoelEventPopup::COUNT_POINT_EVENT(), 26);
    strip->ActiveProgress();  // all points collected: the strip hides and counts nothing
    EXPECT_FLOAT_EQ(strip->canvas->alpha, 0);
    EXPECT_FALSE(strip->canvas->blocksRaycasts);
    EXPECT_EQ(NoelEventPopup::COUNT_POINT_EVENT(), 26);
}

// Outside the window the strip hides without adding a point, and neither the 7 points nor the
// claimed set is reset.
TEST_F(NoelEvent, NothingShowsOutsideTheWindowButPointsAndClaimsStay) {
    Points(7);
    GlobalFieldUtils::SetSET_24(true);
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(5);
    InWindow(false);
    NoelProgress* strip = Strip();
    strip->ActiveProgress();
    EXPECT_FLOAT_EQ(strip->canvas->alpha, 0);
    EXPECT_EQ(NoelEventPopup::COUNT_POINT_EVENT(), 7);
    EXPECT_TRUE(GlobalFieldUtils::SET_24());
}

TEST_F(NoelEvent, EventButtonWaitsForTheFirstLevelAndTheWindow) {
    BtnNoelEvent* btn = EventButton();
    zv::SceneObject* o = &btn->object();
    auto* group = o->Get<zv::CanvasGroup>();
    struct Case {
        int started;
        bool inWindow, shown;
    };
    // Both conditions are needed: at least one level started, and the date inside the window.
    for (Case c : {Case{0, true, false}, Case{1, true, true}, Case{3, false, false}}) {
        GlobalFieldUtils::SetTIME_START_GAME_LEVEL(c.started);
        InWindow(c.inWindow);
        // Cleared so that the text checked below was written by this activation and not left from
        // the previous case.
        btn->textTime->SetText("");
        o->SetActive(true);
        Frame();
        EXPECT_FLOAT_EQ(group->alpha, c.shown ? 1 : 0) << c.started << " " << c.inWindow;
        EXPECT_EQ(group->interactable, c.shown);
        // The countdown depends on the date alone, so it is filled in even while the button is
        // hidden for want of a first level.
        EXPECT_EQ(btn->textTime->text, c.inWindow ? "3d:13h:59m" : "");
        o->SetActive(false);
    }
    o->SetActive(true);
    // Click goes straight to the handler, so this checks only that it opens the event popup.
    btn->btn->Click();
    EXPECT_EQ(screens.eventPopups, 1);
}

// The popup shows the thirty icons of the five rewards the moment it opens, and a claimed
// row's board: the button and the strip that open it ask for those pages (and those alone)
// every frame they show, so they load ahead and are not released while a player looks at
// the stage.
TEST_F(NoelEvent, WhatOpensThePopupKeepsItsPagesAskedForWhileItShows) {
    // The streamer records which textures are asked for. It lives on this test's stack, so the
    // service is cleared at the end, before it goes away.
    testing::RecordingStreamer streamer;
    engine->SetService<zv::ITextureStreamer>(&streamer);
    // Registers a one-page texture group, the form in which the button and strip look up what to
    // load.
    auto page = [&](const char* group) {
        auto t = std::make_shared<zv::Texture>();
        t->file = std::string(group) + ".webp";
        t->group = group;
        engine->resources().textureGroups[group].push_back(t);
        return t;
    };
    auto first = page("noel_icons"), second = page("noel_icons-1");
    // Registered but missing from the expected set, so asking for it would fail the comparison.
    page("set_24");  // the rewards' parts: not shown by the popup
    for (int r = 0; r < kEventRewards; ++r)
        for (Kind kind : kAllKinds) {
            // That leaves 29 of the 30 icons. The gap must not stop the remaining pages from being
            // asked for.
            if (r == 4 && kind == Kind::shoe) continue;  // a missing icon is only skipped
            auto sprite = std::make_shared<zv::Sprite>();
            // The first three rewards share one page and the last two the other, so both are
            // needed, and many icons lead to the same texture.
            sprite->texture = r < 3 ? first : second;
            engine->resources().Add(ItemIconName(kind, kFirstEventRewardSet + r), sprite);
        }
    auto board = std::make_shared<zv::Sprite>();
    board->texture = page("loading");
    engine->resources().Add(RewardUINoel::kClaimedBoardSprite, board);
    const std::set<const zv::Texture*> icons{first.get(), second.get(), board->texture.get()};
    // The record is cleared before each frame, so one early request is not enough. Equality also
    // rejects extra pages.
    auto askedEveryFrame = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            streamer.Clear();
            Frame();
            if (streamer.asked != icons) return false;
        }
        return true;
    };

    BtnNoelEvent* btn = EventButton();
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(0);  // hidden
    btn->object().SetActive(true);
    streamer.Clear();
    Run(0.1);
    // A hidden button cannot open the popup, so it must not hold its pages in memory.
    EXPECT_TRUE(streamer.asked.empty());
    btn->object().SetActive(false);
    GlobalFieldUtils::SetTIME_START_GAME_LEVEL(2);
    btn->object().SetActive(true);
    // Checked before any frame has run: activation itself must ask.
    EXPECT_EQ(streamer.asked, icons);  // from the frame it shows
    EXPECT_TRUE(askedEveryFrame(400));
    // The pages stay loaded through the repeated requests, not through a keep call.
    EXPECT_EQ(streamer.keeps, 0);
    btn->object().SetActive(false);

    NoelProgress* strip = Strip();
    Points(0);
    strip->ActiveProgress();
    EXPECT_TRUE(askedEveryFrame(5));
    // Switching the strip off ends the requests, and switching it on again does not resume them;
    // that takes another ActiveProgress.
    strip->object().SetActive(false);  // left with the result screen
    strip->object().SetActive(true);
    streamer.Clear();
    Run(0.1);
    EXPECT_TRUE(streamer.asked.empty());
    engine->SetService<zv::ITextureStreamer>(nullptr);
}

TEST_F(NoelEvent, ClaimUnlocksTheSetAndShowsItsSixPieces) {
    auto channel = std::make_shared<SO_Event_Int_Chanel>();
    std::vector<int> raised;
    // The address of raised serves as the subscriber's key, and the same key removes the
    // subscription at the end.
    zv::Connection listening = channel->Subscribe([&](int id) { raised.push_back(id); }, &raised);
    zv::SceneObject* o = Object("Reward");
    o->SetActive(false);
    auto* card = o->AddComponent<RewardUINoel>();
    // The id selects the flag that a claim sets, here SET_25, and is also the value sent on the
    // channel and to the reward popup.
    card->id = 25;
    card->screens = &screens;
    card->so_Unlock_NoelSkin = channel;
    card->tick = Object("Tick", o)->AddComponent<zv::Image>();
    card->activeGift = Object("Gift", o)->AddComponent<zv::Image>();
    zv::SceneObject* claim = Object("Claim", o);
    claim->AddComponent<zv::Image>();
    card->buttonClaim = claim->AddComponent<zv::Button>();
    card->buttonClaimGray = Object("Gray", o);
    o->SetActive(true);

    // This is the card's own method, not the object's: true marks the reward as reached and
    // unclaimed, which shows the claim button instead of the gray one.
    card->SetActive(true);
    EXPECT_TRUE(claim->activeSelf());
    EXPECT_FALSE(card->buttonClaimGray->activeSelf());
    EXPECT_FALSE(card->tick->enabled());
    // One click has to store the claim, raise the id, open the reward popup and redraw the card as
    // claimed, all without a frame passing.
    card->buttonClaim->Click();
    EXPECT_TRUE(GlobalFieldUtils::SET_25());
    EXPECT_EQ(raised, std::vector<int>{25});
    // ASSERT stops the test here, since the next lines read element 0.
    ASSERT_EQ(screens.rewards.size(), 1u);
    EXPECT_EQ(screens.rewards[0].first, 25);
    // Compared as a vector, so the order of the six kinds counts as well.
    EXPECT_EQ(screens.rewards[0].second, (std::vector<Kind>{Kind::face, Kind::hair, Kind::shirt, Kind::shoe,
                                                            Kind::skirt, Kind::accessory}));
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_TRUE(card->tick->enabled());
    channel->Unsubscribe(&raised);
}

TEST_F(NoelEvent, SmallIconsShrinkAndLargeOnesFitSeventy) {
    zv::SceneObject* o = Object("Reward");
    auto* card = o->AddComponent<RewardUINoel>();
    // Gives an image a sprite of the wanted size and returns the scale that SetSize chose for it.
    auto icon = [&](float w, float h) {
        auto* img = Object("Icon", o)->AddComponent<zv::Image>();
        img->sprite = std::make_shared<zv::Sprite>();
        img->sprite->region = {0, 0, w, h};
        card->SetSize(img);
        return img->object().rect().localScale.x;
    };
    // The longer side is fitted to 70: 70 / 140 = 0.5. Fitting 35 the same way would double it,
    // but it is halved instead; at exactly 70 the scale stays 1.
    EXPECT_FLOAT_EQ(icon(140, 70), 0.5f);
    EXPECT_FLOAT_EQ(icon(35, 20), 0.5f);  // the reward popup's rule for small sprites
    EXPECT_FLOAT_EQ(icon(70, 10), 1.0f);
}

TEST_F(NoelEvent, ChristmasBackdropOnlyInTheWindow) {
    auto own = std::make_shared<zv::Sprite>();
    auto noel = std::make_shared<zv::Sprite>();
    zv::SceneObject* o = Object("BG");
    o->SetActive(false);
    auto* img = o->AddComponent<zv::Image>(own);
    auto* change = o->AddComponent<ChangeBGNoel>();
    change->imageChange = img;
    change->noel = noel;
    o->SetActive(true);
    // The backdrop is swapped during activation, without waiting for a frame.
    EXPECT_EQ(img->sprite, noel);
    o->SetActive(false);
    // The date is checked on each activation, so the next one has to bring back the image's
    // original sprite, which the component must have remembered.
    InWindow(false);
    o->SetActive(true);
    EXPECT_EQ(img->sprite, own);
}

}  // namespace
}  // namespace zevora
