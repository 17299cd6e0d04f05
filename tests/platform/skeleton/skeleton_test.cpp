/*
 * Exercises the skeleton code from JSON text to vertices, using one small fixture character.
 * SkeletonData is loaded once per test and shared; a Skeleton holds the pose, an AnimationState
 * moves its bones and delivers callbacks, and a SkeletonGraphic joins both to the engine's clock
 * and draw list. The tests follow that path: load errors first, then skins and world transforms,
 * then timing and callback order, and last the graphic under stopped and running time. Time moves
 * only through Update, SetTrackTime or Engine::Step, so expected poses can be worked out by hand.
 * Setting a time or a skin shows in the bones or quads only after a later Apply, Step or transform
 * update.
 */
#include "platform/skeleton/skeleton.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tween/ease.h"
#include "support/temp_dir.h"

namespace {

using namespace zv;

// A small character: a body with a head and an arm, four slots, part skins that overlap
// on the hair slot, and animations for events, looping, easing and stepping.
const char* kFixture = R"({
  "skeleton": {"name": "doll", "width": 200, "height": 300},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 100},
    {"name": "head", "parent": "body", "y": 50},
    {"name": "arm", "parent": "body", "x": 20, "rotation": 90, "scaleX": 2}
  ],
  "slots": [
    {"name": "back", "bone": "body", "attachment": "torso"},
    {"name": "hair", "bone": "head", "attachment": "hair"},
    {"name": "hat", "bone": "head", "attachment": "hat"},
    {"name": "face", "bone": "head", "attachment": "face", "color": "ff000080"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "back": {"torso": {"type": "region", "sprite": "doll/torso", "y": 10, "width": 40, "height": 60}},
      "hair": {"hair": {"sprite": "doll/hair0", "width": 20, "height": 20}},
      "face": {"face": {"sprite": "doll/face0", "width": 10, "height": 10}}}},
    {"name": "Hair/1", "attachments": {"hair": {"hair": {"sprite": "doll/hair1", "width": 20, "height": 20}}}},
    {"name": "Hair/2", "attachments": {
      "hair": {"hair": {"sprite": "doll/hair2", "width": 20, "height": 20}},
      "hat": {"hat": {"sprite": "doll/hat2", "width": 30, "height": 10}}}},
    {"name": "Face/1", "attachments": {"face": {"face": {"sprite": "doll/face1", "width": 10, "height": 10}}}}
  ],
  "animations": {
    "phai": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
      "events": [{"time": 0.8, "name": "right"}, {"time": 0.3, "name": "left"}]
    },
    "gesture": {
      "bones": {"head": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.2, "x": 2, "y": 3}]}},
      "events": [{"time": 0.2, "name": "a"}, {"time": 0.5, "name": "b"}, {"time": 0.9, "name": "c"}]
    },
    "idle": {
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "InOutSine"},
                                       {"time": 1, "x": 10, "y": -4}]}},
      "events": [{"time": 0, "name": "top"}, {"time": 0.5, "name": "beat"}]
    },
    "steps": {
      "bones": {"head": {"rotate": [{"time": 0, "angle": 10, "curve": "stepped"}, {"time": 1, "angle": 50}]}}
    }
  }
})";

// Changes the first match only, so a pattern must be long enough to hit the intended spot in the
// fixture. A pattern that is not there fails the test without stopping it and returns the text
// unchanged, which keeps a later edit of the fixture from silently turning a case into a plain
// load.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Gives every test a freshly loaded doll with its own sprite table, so a test may remove sprites
// or restyle a skeleton without touching the next one.
class SkeletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The echo switch is static, so it outlives the test; TearDown has to turn it back on.
        Log::SetEchoToStderr(false);
        texture = std::make_shared<Texture>();
        texture->width = 256;
        texture->height = 128;
        // The names must be registered before Load, which looks sprites up while it reads the
        // attachments and warns about those it cannot find.
        for (const char* name : {"doll/torso", "doll/hair0", "doll/hair1", "doll/hair2", "doll/hat2",
                                 "doll/face0", "doll/face1"}) {
            auto s = std::make_shared<Sprite>();
            s->name = name;
            s->texture = texture;
            // All seven sprites share one region, so UVs cannot tell them apart; the tests compare
            // spriteName instead. The numbers give uneven UVs on purpose of the arithmetic: 64/256
            // to 104/256 across and 32/128 to 92/128 down.
            s->region = {64, 32, 40, 60};
            sprites.Add<Sprite>(name, s);
        }
        std::string error;
        data = SkeletonData::Load(kFixture, &sprites, &error);
        // A fatal failure here makes gtest skip the test body, so the tests can use data without
        // checking it for null.
        ASSERT_TRUE(data) << error;
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    // Returns an empty string both for a slot that does not exist and for one that shows nothing,
    // so a misspelt slot name in a test looks like an empty slot.
    static std::string SpriteOf(const Slot* slot) {
        return slot && slot->attachment ? slot->attachment->spriteName : "";
    }

    Resources sprites;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<SkeletonData> data;
};

TEST_F(SkeletonTest, LoadErrorsNameTheMissingPiece) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    // Each row breaks one thing in a document that otherwise loads, so the message can only come
    // from that change. The messages are compared whole, including the path to the bad value, such
    // as "gesture/head/scale"; rewording one in the loader means changing it here.
    const Case cases[] = {
        {R"("parent": "body", "x": 20)", R"("parent": "arm_L", "x": 20)", "parent bone not found: arm_L"},
        {R"({"name": "hair", "bone": "head")", R"({"name": "hair", "bone": "neck")", "bone not found: neck"},
        {R"("hat": {"hat": {"sprite")", R"("hair_front": {"hat": {"sprite")", "slot not found: hair_front"},
        {R"("arm": {"rotate")", R"("spine": {"rotate")", "bone not found: spine"},
        {R"("curve": "stepped")", R"("curve": "wobbly")", "unknown curve: wobbly in steps/head/rotate"},
        {R"("color": "ff000080")", R"("color": "red")", "bad color for slot face: red"},
        {R"("y": 100})", R"("y": "high"})", "bad value for y in bone body"},
        {R"("width": 200)", R"("width": 200,,)", "bad skeleton json"},
        // Numbers out of range: a float that overflows, a size that stalls the draw, an
        // integer no int holds, a time before the start.
        {R"({"time": 0.8, "name": "right"})", R"({"time": 1e39, "name": "right"})",
         "value out of range for time in event phai/right: 1e+39 (allowed 0.0 to 3600.0)"},
        {R"({"time": 0.8, "name": "right"})", R"({"time": 0.8, "name": "right", "int": 1e20})",
         "value out of range for int in event phai/right: 1e+20 (allowed -2147483648.0 to 2147483647.0)"},
        {R"("sprite": "doll/hair1", "width": 20)", R"("sprite": "doll/hair1", "width": 1e30)",
         "value out of range for width in attachment Hair/1/hair/hair: 1e+30 (allowed -1000000.0 to "
         "1000000.0)"},
        {R"("parent": "body", "x": 20)", R"("parent": "body", "x": -1e39)",
         "value out of range for x in bone arm: -1e+39 (allowed -1000000.0 to 1000000.0)"},
        {R"({"time": 1.2, "x": 2)", R"({"time": -1, "x": 2)",
         "value out of range for time in gesture/head/scale: -1 (allowed 0.0 to 3600.0)"},
        {R"("width": 200, "height": 300)", R"("width": 200, "height": 3e9)",
         "value out of range for height in skeleton: 3000000000.0 (allowed -1000000.0 to 1000000.0)"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so the count below covers this load alone: a bad file must give
        // exactly one entry, at Error level, carrying the same text that the caller gets in error.
        LogCapture log;
        std::string error;
        auto bad = SkeletonData::Load(Replace(kFixture, c.from, c.to), &sprites, &error);
        EXPECT_FALSE(bad) << c.error;
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(log.entries().size(), 1u) << c.error;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.entries()[0].text.find(c.error), std::string::npos) << log.entries()[0].text;
    }
    std::string error;
    // Documents whose overall shape is wrong: empty text, an array at the top, a number where the
    // bone list belongs, a number as a slot. Only a refusal with some message is asked for here,
    // not its wording.
    for (const char* text :
         {"", "[1, 2]", "{\"bones\": 3}", "{\"bones\": [{\"name\": \"root\"}], \"slots\": [7]}"}) {
        LogCapture log;
        EXPECT_FALSE(SkeletonData::Load(text, &sprites, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    zevora::testing::TempDir temp;
    std::string path = temp / "doll.skel.json";
    {
        // The inner block closes the stream, which flushes it, before Load opens the file by its
        // path. The same Load call takes either JSON text or a path.
        std::ofstream out(path);
        out << kFixture;
    }
    auto fromFile = SkeletonData::Load(path, &sprites, &error);
    ASSERT_TRUE(fromFile) << error;
    EXPECT_EQ(fromFile->name, "doll");
    // The duration is the time of the latest key: phai ends with its rotate key at 1, after its
    // last event at 0.8, and gesture with its scale key at 1.2, after its event at 0.9.
    EXPECT_EQ(fromFile->FindAnimation("phai")->duration, 1.0f);
    EXPECT_EQ(fromFile->FindAnimation("gesture")->duration, 1.2f);
    std::remove(path.c_str());
    EXPECT_FALSE(SkeletonData::Load("/nonexistent/doll.skel.json", &sprites, &error));
    EXPECT_EQ(error, "cannot read file: /nonexistent/doll.skel.json: No such file or directory");
    // A directory or a FIFO in the file's place: refused at once, never read or waited on.
    std::filesystem::create_directory(temp / "dir.skel.json");
    // Opening a FIFO for reading normally blocks until someone writes to it, so a loader that
    // opened the path before looking at its type would hang this test instead of failing it.
    ASSERT_EQ(mkfifo((temp / "fifo.skel.json").c_str(), 0600), 0);
    for (const char* name : {"dir.skel.json", "fifo.skel.json"}) {
        LogCapture log;
        EXPECT_FALSE(SkeletonData::Load(temp / name, &sprites, &error));
        EXPECT_EQ(error, "cannot read file: " + (temp / name) + " is not a regular file");
    }
}

TEST_F(SkeletonTest, MissingSpriteWarnsOnceAndDrawsNothing) {
    // The data from SetUp has already been loaded with this sprite, so the test removes it and
    // loads a second copy. The extra "x" on the Face/1 skin does not stop that load.
    sprites.Remove("doll/hair0");
    LogCapture log;
    std::string error;
    auto d = SkeletonData::Load(Replace(kFixture, R"("name": "Face/1")", R"("name": "Face/1", "x": 0)"),
                                &sprites, &error);
    ASSERT_TRUE(d) << error;
    // A missing sprite is not a load error: the data comes back, error stays empty, and the only
    // trace is one warning for the one attachment that names it.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(log.Count("SKELETON: sprite not found: doll/hair0"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SKELETON: sprite not found: doll/hair0"));

    Skeleton sk(d);
    sk.UpdateWorldTransform();
    ASSERT_TRUE(sk.FindSlot("hair")->attachment);
    // The attachment survives without its sprite, so skins and slots still work by name; the quad
    // builder is what leaves the slot out.
    EXPECT_FALSE(sk.FindSlot("hair")->attachment->sprite);
    std::vector<int> drawn;
    for (auto& q : ComputeSkeletonQuads(sk)) drawn.push_back(q.slot);
    EXPECT_EQ(drawn, (std::vector<int>{0, 3}));  // back and face; hair has no sprite, hat no attachment
}

TEST_F(SkeletonTest, CombinedSkinCopiesEntriesAndLaterWins) {
    Skin composed("new-skin");
    composed.AddSkin(*data->FindSkin("Hair/1"));
    composed.AddSkin(*data->FindSkin("Hair/2"));
    composed.AddSkin(*data->FindSkin("Face/1"));
    int hair = data->FindSlotIndex("hair"), hat = data->FindSlotIndex("hat"),
        face = data->FindSlotIndex("face");
    // Entries are keyed by slot and attachment name. Hair/1 gives one, Hair/2 replaces it and adds
    // the hat, Face/1 adds the face: four entries added, three kept.
    EXPECT_EQ(composed.size(), 3u);
    // This compares the attachments themselves, not their contents: the combined skin refers to
    // the same attachment as the skin it was built from.
    EXPECT_EQ(composed.GetAttachment(hair, "hair"), data->FindSkin("Hair/2")->GetAttachment(hair, "hair"));
    EXPECT_EQ(composed.GetAttachment(hat, "hat")->spriteName, "doll/hat2");
    EXPECT_EQ(composed.GetAttachment(face, "face")->spriteName, "doll/face1");
    EXPECT_EQ(composed.GetAttachment(hair, "nope"), nullptr);
    EXPECT_EQ(data->FindSkin("Hair/9"), nullptr);

    // Order matters: the earlier hair now loses.
    Skin reversed("new-skin");
    reversed.AddSkin(*data->FindSkin("Hair/2"));
    reversed.AddSkin(*data->FindSkin("Hair/1"));
    EXPECT_EQ(reversed.GetAttachment(hair, "hair")->spriteName, "doll/hair1");
    EXPECT_EQ(reversed.GetAttachment(hat, "hat")->spriteName, "doll/hat2");
}

TEST_F(SkeletonTest, SetSkinSwitchesOnlyWhatTheOldSkinShowedUntilSetupPose) {
    Skeleton sk(data);
    EXPECT_EQ(SpriteOf(sk.FindSlot("hair")), "doll/hair0");  // default skin
    EXPECT_EQ(SpriteOf(sk.FindSlot("hat")), "");

    // No skin before: slots take their setup attachment from the new skin.
    sk.SetSkin(data->FindSkin("Hair/1"));
    EXPECT_EQ(SpriteOf(sk.FindSlot("hair")), "doll/hair1");

    // Setting the same skin again changes nothing.
    sk.FindSlot("hair")->attachment = nullptr;
    sk.SetSkin(data->FindSkin("Hair/1"));
    EXPECT_EQ(SpriteOf(sk.FindSlot("hair")), "");
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(SpriteOf(sk.FindSlot("hair")), "doll/hair1");

    // Hair/1 showed the hair: it switches; the hat was empty and the face came from the
    // default skin, so they stay until the setup pose.
    auto composed = std::make_shared<Skin>("new-skin");
    composed->AddSkin(*data->FindSkin("Hair/2"));
    composed->AddSkin(*data->FindSkin("Face/1"));
    Slot* face = sk.FindSlot("face");
    // The colour and the draw order are disturbed before the switch so that the checks after
    // SetSlotsToSetupPose prove it restores them as well as the attachments.
    face->color = Color::white();
    std::swap(sk.drawOrder()[0], sk.drawOrder()[3]);
    sk.SetSkin(composed);
    EXPECT_EQ(SpriteOf(sk.FindSlot("hair")), "doll/hair2");
    EXPECT_EQ(SpriteOf(sk.FindSlot("hat")), "");
    EXPECT_EQ(SpriteOf(face), "doll/face0");

    sk.SetSlotsToSetupPose();
    EXPECT_EQ(SpriteOf(sk.FindSlot("hat")), "doll/hat2");
    EXPECT_EQ(SpriteOf(face), "doll/face1");
    EXPECT_EQ(SpriteOf(sk.FindSlot("back")), "doll/torso");  // only in the default skin
    // The fixture's "ff000080" read as RGBA bytes: 0xff red is 1, and 0x80 alpha is 128, so
    // 128/255 rather than an exact half.
    EXPECT_EQ(face->color, (Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(sk.drawOrder(), (std::vector<int>{0, 1, 2, 3}));

    // The shared skin stays alive while set, even once the caller lets go of it.
    Skin* raw = composed.get();
    composed.reset();
    EXPECT_EQ(sk.skin(), raw);
    // Reading the name through the skeleton after the caller's reference is gone depends on the
    // skeleton holding a share of its own.
    EXPECT_EQ(sk.skin()->name(), "new-skin");

    LogCapture log;
    // Setting a skin by an unknown name returns false, logs it and keeps the skin already set, so
    // a bad name does not strip the character.
    EXPECT_FALSE(sk.SetSkin("Shoe/99"));
    EXPECT_TRUE(log.Contains("SKELETON: skin not found: Shoe/99"));
    EXPECT_EQ(sk.skin(), raw);
}

TEST_F(SkeletonTest, WorldTransformsAndQuads) {
    Skeleton sk(data);
    sk.x = 5;
    sk.scaleX = sk.scaleY = 2;
    sk.UpdateWorldTransform();
    Vec2 head = sk.FindBone("head")->worldPosition();
    // The head sits 50 above the body, which sits 100 above the root: (0, 150) doubled is (0,
    // 300), and the skeleton's x of 5 is added after the scaling, not doubled with it.
    EXPECT_FLOAT_EQ(head.x, 5);
    EXPECT_FLOAT_EQ(head.y, 300);
    // The arm is rotated 90° and stretched 2× along its own x: its x axis points up.
    Vec2 tip = sk.FindBone("arm")->world.apply({10, 0});
    // The arm's origin is (20, 100), doubled and shifted to (45, 200). The point 10 along its x
    // axis becomes 20 by scaleX, turns to point up, and is doubled again to 40, giving (45, 240).
    EXPECT_NEAR(tip.x, 5 + 40, 1e-3);
    EXPECT_NEAR(tip.y, 200 + 40, 1e-3);

    auto quads = ComputeSkeletonQuads(sk);
    // Four slots but three quads: the default skin has no hat, so that slot is skipped and the
    // face, slot 3, is quads[2]. Use the quad's slot field, not its position in the list, to tell
    // which slot it came from.
    ASSERT_EQ(quads.size(), 3u);
    const SkeletonQuad& torso = quads[0];
    EXPECT_EQ(torso.slot, 0);
    EXPECT_EQ(torso.texture, texture);
    // 40 × 60 centred 10 above the body bone at (0, 100), all doubled, shifted by 5.
    EXPECT_NEAR(torso.corners[0].x, 5 - 40, 1e-3);
    EXPECT_NEAR(torso.corners[0].y, 2 * (110 - 30), 1e-3);
    EXPECT_NEAR(torso.corners[2].x, 5 + 40, 1e-3);
    EXPECT_NEAR(torso.corners[2].y, 2 * (110 + 30), 1e-3);
    // Region (64, 32, 40×60) of a 256×128 texture, y down: the bottom edge has the larger v.
    EXPECT_FLOAT_EQ(torso.uvs[0].x, 64 / 256.f);
    // Corner 0 is the bottom left and corner 2 the top right. The bottom edge of the region is 32
    // + 60 = 92 texels down, so it gets the larger v although its y is the smaller one.
    EXPECT_FLOAT_EQ(torso.uvs[0].y, 92 / 128.f);
    EXPECT_FLOAT_EQ(torso.uvs[2].x, 104 / 256.f);
    EXPECT_FLOAT_EQ(torso.uvs[2].y, 32 / 128.f);
    EXPECT_EQ(quads[2].color, (Color{1, 0, 0, 128 / 255.f}));
}

// Records every callback as "who:kind:name" in delivery order.
struct Recorder {
    std::vector<std::string> log;
    // Overwrites the four callbacks of the listener, so a test that wants its own handler as well
    // must set it afterwards or on another listener. The lambdas keep the recorder's address: it
    // must stay in place while they can still be called.
    void Watch(TrackListeners& l, const std::string& who) {
        l.start = [this, who](TrackEntry& e) { log.push_back(who + ":start:" + e.animation().name); };
        l.end = [this, who](TrackEntry& e) { log.push_back(who + ":end:" + e.animation().name); };
        l.complete = [this, who](TrackEntry& e) { log.push_back(who + ":complete:" + e.animation().name); };
        l.event = [this, who](TrackEntry&, const Event& ev) { log.push_back(who + ":event:" + ev.name); };
    }
    // Hands over the log and leaves it empty, so each check sees only what came since the previous
    // Take. Calling it without using the result throws away earlier callbacks, such as the start.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(SkeletonTest, PartwayStartFiresEarlierKeysOnFirstApply) {
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    rec.Watch(state.listener, "state");
    TrackEntry* e = state.SetAnimation(0, "gesture", false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->trackTime(), 0);
    rec.Take();
    // Jumping to 0.6 before the first apply does not skip the keys behind it: those at 0.2 and 0.5
    // are still due, while the one at 0.9 waits for a later update.
    e->SetTrackTime(0.6f);
    state.Apply(sk);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"state:event:a", "state:event:b"}));
    // 0.6 of 1.2 seconds is halfway, and the key's y scale runs from 1 to 3, so the head stands at
    // 2.
    EXPECT_NEAR(sk.FindBone("head")->scaleY, 1 + 2 * 0.5f, 1e-4);

    state.Update(0.3f);
    state.Apply(sk);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"state:event:c"}));
    state.Update(0.2f);
    state.Apply(sk);
    EXPECT_TRUE(rec.Take().empty());
}

TEST_F(SkeletonTest, NonLoopingCompletesOnceAndHoldsItsLastFrame) {
    Skeleton sk(data);
    AnimationState state(data);
    int completions = 0;
    std::vector<std::string> events;
    TrackEntry* e = state.SetAnimation(0, "phai", false);
    e->listener.complete = [&](TrackEntry&) { ++completions; };
    e->listener.event = [&](TrackEntry&, const Event& ev) { events.push_back(ev.name); };
    // Forty steps of 0.1 run to 4 seconds, far past the 1 second length, so a completion that
    // repeated on later frames would show in the count.
    for (int frame = 0; frame < 40; ++frame) {
        state.Update(0.1f);
        state.Apply(sk);
        if (frame == 8) {
            EXPECT_EQ(completions, 0);  // 0.9 s: not yet
        }
    }
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(e->isComplete());
    // The fixture lists "right" at 0.8 before "left" at 0.3; delivery goes by time, not by the
    // order in the file.
    EXPECT_EQ(events, (std::vector<std::string>{"left", "right"}));
    EXPECT_FLOAT_EQ(e->animationTime(), 1);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90 + 90, 1e-4);  // setup 90 plus the last key
}

TEST_F(SkeletonTest, LoopingWrapsTimeAndCompletesEachCycle) {
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    TrackEntry* e = state.SetAnimation(0, "idle", true);
    rec.Watch(e->listener, "entry");
    state.Apply(sk);
    // A key at time 0 fires on the first apply, although no time has passed yet.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"entry:event:top"}));
    for (int i = 0; i < 3; ++i) {
        state.Update(0.4f);
        state.Apply(sk);
    }
    // 1.2 s: one cycle finished — its beat, its completion, then the new cycle's top.
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"entry:event:beat", "entry:complete:idle", "entry:event:top"}));
    EXPECT_NEAR(e->animationTime(), 0.2f, 1e-5);
    for (int i = 0; i < 5; ++i) {
        state.Update(0.4f);
        state.Apply(sk);
    }
    // 3.2 s: two more cycles.
    auto log = rec.Take();
    // Going from 1.2 to 3.2 seconds passes the ends of the cycles at 2 and 3, hence two
    // completions. A looping entry reports them and still never counts as complete.
    EXPECT_EQ(std::count(log.begin(), log.end(), "entry:complete:idle"), 2);
    EXPECT_FALSE(e->isComplete());
    EXPECT_NEAR(sk.FindBone("body")->x, 10 * Evaluate(Ease::InOutSine, 0.2f), 1e-3);
}

TEST_F(SkeletonTest, KeysEaseByTheirCurve) {
    Skeleton sk(data);
    AnimationState state(data);
    struct Case {
        const char* animation;
        float time;
        const char* bone;
        // A pointer to member lets one table check different floats of a Bone, so a new channel
        // needs only a new row.
        float Bone::*field;
        float expected;
    };
    const Case cases[] = {
        {"idle", 0.25f, "body", &Bone::x, 10 * Evaluate(Ease::InOutSine, 0.25f)},
        {"idle", 0.25f, "body", &Bone::y, 100 - 4 * Evaluate(Ease::InOutSine, 0.25f)},
        {"phai", 0.25f, "arm", &Bone::rotation, 90 + 22.5f},  // linear by default
        {"steps", 0.99f, "head", &Bone::rotation, 10},        // stepped holds the key
        {"steps", 1.0f, "head", &Bone::rotation, 50},
        {"gesture", 0.6f, "head", &Bone::scaleX, 1.5f},
    };
    for (const Case& c : cases) {
        // Each case replaces the animation of the one before on the same skeleton, so the expected
        // values also depend on the old animation's bones going back to setup. Keys add to the
        // setup pose: the arm's 90 plus a quarter of 90 is 112.5, and the body's y starts from
        // 100.
        state.SetAnimation(0, c.animation, false)->SetTrackTime(c.time);
        state.Apply(sk);
        EXPECT_NEAR(sk.FindBone(c.bone)->*c.field, c.expected, 1e-4) << c.animation << " " << c.time;
    }
}

TEST_F(SkeletonTest, SnappingToAnotherAnimationResetsWhatTheOldOneKeyed) {
    Skeleton sk(data);
    AnimationState state(data);
    state.SetAnimation(0, "phai", false)->SetTrackTime(0.5f);
    state.Apply(sk);
    // Setup 90 plus half of the 90 degree key.
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 135, 1e-4);
    state.SetAnimation(0, "steps", false);  // replaced before ever being applied...
    state.SetAnimation(0, "idle", true);
    state.Apply(sk);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90, 1e-4);  // ...still resets what phai moved
    // Steps would have turned the head to 10 at once; since it was replaced before any apply, it
    // must leave no mark.
    EXPECT_NEAR(sk.FindBone("head")->rotation, 0, 1e-4);
}

TEST_F(SkeletonTest, EntryListenerRunsBeforeStateListener) {
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    rec.Watch(state.listener, "state");
    TrackEntry* e = state.SetAnimation(0, "phai", false);
    rec.Watch(e->listener, "entry");
    // SetAnimation delivers the start before it returns, so a listener attached to the returned
    // entry is too late for it and only the state's listener hears it.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"state:start:phai"}));
    e->SetTrackTime(1.0f);
    state.Apply(sk);
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"entry:event:left", "state:event:left", "entry:event:right",
                                        "state:event:right", "entry:complete:phai", "state:complete:phai"}));
    // The end goes to the entry being replaced, whose own listener still hears it before the
    // state's does; the new entry has no listener yet, so its start reaches only the state.
    state.SetAnimation(0, "idle", true);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"entry:end:phai", "state:end:phai", "state:start:idle"}));
}

TEST_F(SkeletonTest, CallbacksMayStartTheNextAnimation) {
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    rec.Watch(state.listener, "state");
    // As the presenter does: at the end of "phai", loop "idle" at once; and an event
    // handler that restarts the track while more keys of the same apply are queued.
    TrackEntry* e = state.SetAnimation(0, "phai", false);
    int restarts = 0;
    e->listener.event = [&](TrackEntry& entry, const Event& ev) {
        if (ev.name == "left" && restarts++ == 0) {
            entry.listener.event = nullptr;  // replacing the listener that is running
            state.Apply(sk);                 // nested apply: delivery stays with the outer one
        }
    };
    e->listener.complete = [&](TrackEntry&) {
        TrackEntry* idle = state.SetAnimation(0, "idle", true);
        ASSERT_TRUE(idle);
        rec.Watch(idle->listener, "idle");
    };
    e->SetTrackTime(1.0f);
    rec.Take();
    state.Apply(sk);
    auto log = rec.Take();
    // Every key of phai's single apply is delivered once, the nested apply queued no
    // duplicates, and idle takes over within the same delivery (its start is queued behind
    // the running handler, so the listener attached there already hears it).
    EXPECT_EQ(log, (std::vector<std::string>{"state:event:left", "state:event:right", "state:complete:phai",
                                             "state:end:phai", "idle:start:idle", "state:start:idle"}));
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->animation().name, "idle");
    state.Update(0.5f);
    state.Apply(sk);
    // Idle had not been applied when it took over, so its key at time 0 is still due and arrives
    // together with the one at 0.5.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"idle:event:top", "state:event:top", "idle:event:beat",
                                                    "state:event:beat"}));
}

TEST_F(SkeletonTest, HandlerMayReplaceTheWholeState) {
    ManualClock clock;
    Engine engine(clock);
    auto* g = engine.scene().CreateObject("model")->AddComponent<SkeletonGraphic>(data);
    int seen = 0;
    g->state().listener.event = [&](TrackEntry&, const Event&) {
        ++seen;
        g->SetData(data);  // drops the state that is delivering this very event
        g->state().SetAnimation(0, "idle", true);
    };
    // At time 1 both of phai's events are due in a single apply. The first one replaces the state,
    // so a count of 1 shows that the second was dropped; the new state has a blank listener, so
    // idle's own events cannot add to the count.
    g->state().SetAnimation(0, "phai", false)->SetTrackTime(1.0f);
    g->ApplyNow();
    EXPECT_EQ(seen, 1);  // the old state stopped delivering once it was gone
    ASSERT_TRUE(g->state().GetCurrent(0));
    EXPECT_EQ(g->state().GetCurrent(0)->animation().name, "idle");
    engine.Step(0.1);
    // The replacement state is the one the engine now advances, starting from zero.
    EXPECT_NEAR(g->state().GetCurrent(0)->trackTime(), 0.1f, 1e-5);
}

TEST_F(SkeletonTest, MissingAnimationLogsAndKeepsTheTrack) {
    AnimationState state(data);
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "dance", false), nullptr);
    // The message is logged per failed call, not once per name, and both calls return null, so
    // callers must check the result before using it.
    EXPECT_EQ(log.Count("SKELETON: animation not found: dance"), 2);
    EXPECT_EQ(state.GetCurrent(0), idle);
    // A state without data and a default Skeleton must pass through update, apply and quad
    // building as empty, with nothing found and nothing drawn.
    AnimationState empty(nullptr);
    EXPECT_EQ(empty.SetAnimation(0, "idle", true), nullptr);
    Skeleton nothing;
    empty.Update(1);
    empty.Apply(nothing);
    EXPECT_TRUE(ComputeSkeletonQuads(nothing).empty());
}

TEST_F(SkeletonTest, QueuedAnimationFollowsTheCurrentOne) {
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    rec.Watch(state.listener, "state");
    state.SetAnimation(0, "phai", false);
    TrackEntry* next = state.AddAnimation(0, "idle", true);
    ASSERT_TRUE(next);
    rec.Take();
    state.Update(0.9f);
    state.Apply(sk);
    state.Update(0.3f);
    state.Apply(sk);
    EXPECT_EQ(state.GetCurrent(0), next);
    // Phai lasts 1 second and the updates add up to 1.2, so the queued entry starts with the 0.2
    // left over instead of losing it to the frame boundary.
    EXPECT_NEAR(next->trackTime(), 0.2f, 1e-5);
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"state:event:left", "state:event:right", "state:complete:phai",
                                        "state:end:phai", "state:start:idle", "state:event:top"}));
}

TEST_F(SkeletonTest, GraphicAdvancesWithSceneTimeAndDrawsInRectSpace) {
    ManualClock clock;
    Engine engine(clock);
    SceneObject* obj = engine.scene().CreateObject("sheep");
    auto* g = obj->AddComponent<SkeletonGraphic>(data);
    TrackEntry* e = g->state().SetAnimation(0, "idle", true);
    engine.Step(0.25);
    EXPECT_NEAR(e->trackTime(), 0.25f, 1e-5);
    EXPECT_NEAR(g->skeleton().FindBone("body")->x, 10 * Evaluate(Ease::InOutSine, 0.25f), 1e-3);

    engine.time().SetTimeScale(0);
    engine.Step(0.25);
    EXPECT_NEAR(e->trackTime(), 0.25f, 1e-5);
    // With the time scale at 0 the entry stood still; this flag makes the graphic follow unscaled
    // time, so the same step of 0.25 now takes it to 0.5.
    g->unscaledTime = true;
    engine.Step(0.25);
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-5);

    // A skin change shows at once with ApplyNow.
    Skin composed("new-skin");
    composed.AddSkin(*data->FindSkin("Hair/2"));
    // This passes a plain pointer to a local skin, which the skeleton does not keep alive, unlike
    // the shared one; it has to be cleared before the local goes away.
    g->skeleton().SetSkin(&composed);
    g->skeleton().SetSlotsToSetupPose();
    g->ApplyNow();
    EXPECT_EQ(SpriteOf(g->skeleton().FindSlot("hat")), "doll/hat2");

    g->scale = 0.5f;
    g->color = {1, 1, 1, 0.5f};
    GraphicContext ctx;
    ctx.localToCanvas = Affine2::translate({100, 200});
    ctx.alpha = 0.5f;
    DrawList list;
    g->Populate(list, ctx);
    auto quads = ComputeSkeletonQuads(g->skeleton());
    ASSERT_EQ(quads.size(), 4u);
    ASSERT_EQ(list.vertices.size(), 16u);
    // The four quads use one texture, so they merge into a single command: 4 × 4 = 16 vertices and
    // 4 × 6 = 24 indices.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, texture);
    EXPECT_EQ(list.commands[0].indexCount, 24u);
    for (size_t q = 0; q < quads.size(); ++q)
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = list.vertices[q * 4 + static_cast<size_t>(i)];
            EXPECT_NEAR(v.position.x, 100 + quads[q].corners[i].x * 0.5f, 1e-3);
            EXPECT_NEAR(v.position.y, 200 + quads[q].corners[i].y * 0.5f, 1e-3);
            EXPECT_EQ(v.uv, quads[q].uvs[i]);
        }
    const Vertex& face = list.vertices[12];  // the red, half-transparent face slot
    EXPECT_FLOAT_EQ(face.color.g, 0);
    // Alphas multiply: the slot's 128/255, the graphic's 0.5 and the context's 0.5, about 0.125 in
    // the end.
    EXPECT_FLOAT_EQ(face.color.a, 128 / 255.f * 0.5f * 0.5f);
    g->skeleton().SetSkin(nullptr);  // `composed` goes out of scope first
}

// What the graphic draws at the canvas origin: every vertex's position and colour.
std::vector<std::pair<Vec2, Color>> Drawn(SkeletonGraphic& g) {
    DrawList list;
    g.Populate(list, GraphicContext{});
    std::vector<std::pair<Vec2, Color>> out;
    // UVs are left out, as the fixture's sprites share one region; a skin change still shows
    // because Hair/2 adds the hat and with it four more vertices.
    for (const Vertex& v : list.vertices) out.emplace_back(v.position, v.color);
    return out;
}

TEST_F(SkeletonTest, FrozenPoseIsKeptAndEveryChangeStillShows) {
    Skin composed("new-skin");
    composed.AddSkin(*data->FindSkin("Hair/2"));
    struct Case {
        const char* what;
        std::function<void(SkeletonGraphic&)> change;
    };
    // Each row changes the graphic through a different door, and the step after it must notice.
    // The "nothing" row is the control: the kept pose must equal a recomputed one.
    const Case cases[] = {
        {"nothing", [](SkeletonGraphic&) {}},
        {"placement", [](SkeletonGraphic& g) { g.skeleton().x = 30; }},
        {"skeleton colour",
         [](SkeletonGraphic& g) {
             g.skeleton().color = {1, 1, 1, 0.25f};
         }},
        {"slot colour",
         [](SkeletonGraphic& g) {
             g.skeleton().FindSlot("face")->color = {0, 1, 0, 1};
         }},
        {"skin",
         [&](SkeletonGraphic& g) {
             g.skeleton().SetSkin(&composed);
             g.skeleton().SetSlotsToSetupPose();
         }},
        {"bone moved by hand", [](SkeletonGraphic& g) { g.skeleton().FindBone("body")->x = 99; }},
        {"track time", [](SkeletonGraphic& g) { g.state().GetCurrent(0)->SetTrackTime(0.7f); }},
        {"new animation", [](SkeletonGraphic& g) { g.state().SetAnimation(0, "phai", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        Engine engine(clock);
        auto* g = engine.scene().CreateObject("dancer")->AddComponent<SkeletonGraphic>(data);
        g->state().SetAnimation(0, "idle", true);
        engine.Step(0.25);
        engine.time().SetTimeScale(0);
        engine.Step(0.1);
        // Frozen: the pose is not computed again.
        uint64_t edits = g->skeleton().edits();
        auto before = Drawn(*g);
        engine.Step(0.1);
        engine.Step(0.1);
        EXPECT_EQ(g->skeleton().edits(), edits);
        EXPECT_EQ(Drawn(*g), before);

        c.change(*g);
        // One step at time scale 0 must be enough to show the change. The drawing is saved before
        // ApplyNow, which poses unconditionally and would hide a missed change.
        engine.Step(0.1);
        auto drawn = Drawn(*g);
        g->ApplyNow();  // what posing every frame would have drawn
        EXPECT_EQ(drawn, Drawn(*g));

        // Thawed, the world goes on from where it stopped.
        engine.time().SetTimeScale(1);
        // Read after the change, since two of the cases move or replace the track: for "track
        // time" it is 0.7 and the step must end at 0.95.
        float t = g->state().GetCurrent(0)->trackTime();
        engine.Step(0.25);
        EXPECT_NEAR(g->state().GetCurrent(0)->trackTime(), t + 0.25f, 1e-5);
        drawn = Drawn(*g);
        g->ApplyNow();
        EXPECT_EQ(drawn, Drawn(*g));
        g->skeleton().SetSkin(nullptr);  // `composed` outlives only this loop
    }
}

TEST_F(SkeletonTest, BonesEditedByACallbackArePosedAgainNextFrame) {
    ManualClock clock;
    Engine engine(clock);
    auto* g = engine.scene().CreateObject("dancer")->AddComponent<SkeletonGraphic>(data);
    // On its "beat" key the handler moves the body by hand; posing every frame undid that
    // on the next frame, and a kept pose must too.
    g->state().listener.event = [g](TrackEntry&, const Event& e) {
        if (e.name == "beat") g->skeleton().FindBone("body")->x = 500;
    };
    g->state().SetAnimation(0, "idle", true);
    engine.Step(0.3);
    // The two steps reach 0.6, so the beat is delivered on the second one, after the bones were
    // posed, and the 500 is left standing in the body's x.
    engine.Step(0.3);  // the beat at 0.5
    engine.time().SetTimeScale(0);
    engine.Step(0.1);
    // Time is stopped, so nothing but the handler's edit calls for a new pose. The expected value
    // is idle's at 0.6; a graphic that kept its pose because time stood still would leave 500
    // here.
    EXPECT_NEAR(g->skeleton().FindBone("body")->x, 10 * Evaluate(Ease::InOutSine, 0.6f), 1e-3);
}

}  // namespace
