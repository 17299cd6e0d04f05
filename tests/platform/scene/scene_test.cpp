/*
 * Pins down the order in which a scene calls its components and how objects are found, moved,
 * copied from templates, freed and placed on the canvas. Most lifecycle tests attach Recorder
 * components that write to one shared log, run frames with Step, and compare the whole list, so a
 * missing, extra or misplaced call fails. Waking happens inside the call that makes a component
 * active, Start and the updates belong to Step, and Destroy takes effect at the end of a Step
 * while Teardown acts at once. The rectangle tests need no frames: positions are computed from the
 * current fields when asked for.
 */
#include "platform/scene/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/event/channel.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zvtest::Recorder;

class SceneTest : public zvtest::EngineTest {
  protected:
    std::vector<std::string> log;
};

// ---------------------------------------------------------------- lifecycle

TEST_F(SceneTest, AwakeWaitsForTheObjectToBeActiveInTheHierarchy) {
    zv::SceneObject* parent = scene().CreateObject("parent");
    parent->SetActive(false);
    zv::SceneObject* child = scene().CreateObject("child", parent);
    // The child itself is active and only its parent is not, so nothing wakes now, and activating
    // the parent alone is enough later.
    child->AddComponent<Recorder>(&log, "c");
    Step();
    EXPECT_THAT(log, IsEmpty());

    parent->SetActive(true);
    // No frame has run since SetActive, so both calls were made inside it. Awake does not come
    // again when the parent is toggled below.
    EXPECT_THAT(log, ElementsAre("c:Awake", "c:OnEnable"));
    log.clear();
    parent->SetActive(true);  // already active: nothing
    child->SetActive(true);
    EXPECT_THAT(log, IsEmpty());

    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(log, ElementsAre("c:OnDisable", "c:OnEnable"));
}

TEST_F(SceneTest, StartRunsOnceBeforeTheFirstUpdateAfterEveryAwake) {
    scene().CreateObject("a")->AddComponent<Recorder>(&log, "a");
    scene().CreateObject("b")->AddComponent<Recorder>(&log, "b");
    Step();
    // Calls go phase by phase across the objects, not object by object: both Starts come before
    // either Update, so an Update can rely on what another component's Start has set up.
    EXPECT_THAT(log, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start",
                                 "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
    log.clear();
    Step();
    EXPECT_THAT(log, ElementsAre("a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"));
}

// Adds a Recorder to its own object in the middle of the update phase. The added_ flag stops it
// from adding another on the next frame, which would put extra calls in the log of the second
// Step.
class AddsOnFirstUpdate : public zv::Component {
  public:
    explicit AddsOnFirstUpdate(std::vector<std::string>* log) : log_(log) {}

  protected:
    void Update() override {
        if (!added_) object().AddComponent<Recorder>(log_, "late");
        added_ = true;
    }
    std::vector<std::string>* log_;
    bool added_ = false;
};

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
    scene().CreateObject("o")->AddComponent<AddsOnFirstUpdate>(&log);
    Step();
    // Waking is immediate even in mid-frame, but Start is held over, and the LateUpdate of this
    // same frame is withheld with it.
    EXPECT_THAT(log, ElementsAre("late:Awake", "late:OnEnable"));
    log.clear();
    Step();
    EXPECT_THAT(log, ElementsAre("late:Start", "late:Update", "late:LateUpdate"));
}

// Classes with only one of the two per-frame calls of their own, and a subclass of one.
class UpdatesOnly : public zv::Component {
  public:
    explicit UpdatesOnly(std::vector<std::string>* log) : log_(log) {}

  protected:
    // name() yields the name of the object, so on object "b" this logs "b:Update".
    void Update() override { log_->push_back(name() + ":Update"); }
    std::vector<std::string>* log_;
};

class LateOnly : public zv::Component {
  public:
    explicit LateOnly(std::vector<std::string>* log) : log_(log) {}

  protected:
    void LateUpdate() override { log_->push_back(name() + ":LateUpdate"); }
    std::vector<std::string>* log_;
};

class UpdatesOnlyToo : public UpdatesOnly {
  public:
    using UpdatesOnly::UpdatesOnly;
};

TEST_F(SceneTest, ComponentsWithoutAFrameCallOfTheirOwnLeaveTheOthersInOrder) {
    // Each class lacks one of the two frame calls, so four objects give two Updates and two
    // LateUpdates, both in object order. The first of the three frames also starts the components
    // and must look no different.
    scene().CreateObject("a")->AddComponent<LateOnly>(&log);
    scene().CreateObject("b")->AddComponent<UpdatesOnly>(&log);
    scene().CreateObject("c")->AddComponent<UpdatesOnlyToo>(&log);
    scene().CreateObject("d")->AddComponent<LateOnly>(&log);
    for (int frame = 0; frame < 3; ++frame) {
        log.clear();
        Step();
        EXPECT_THAT(log, ElementsAre("b:Update", "c:Update", "a:LateUpdate", "d:LateUpdate")) << frame;
    }
}

TEST_F(SceneTest, WhoUpdatesFollowsEveryChangeBetweenFrames) {
    struct Case {
        const char* what;
        // Gets the scene and the objects a and b once both have been updating; updates is the log
        // expected from a later frame.
        std::function<void(zv::Scene&, zv::SceneObject*, zv::SceneObject*)> change;
        std::vector<std::string> updates;
    };
    const Case cases[] = {
        {"nothing", [](zv::Scene&, zv::SceneObject*, zv::SceneObject*) {}, {"a:Update", "b:Update"}},
        {"disabled",
         [](zv::Scene&, zv::SceneObject*, zv::SceneObject* b) { b->Get<UpdatesOnly>()->SetEnabled(false); },
         {"a:Update"}},
        {"deactivated",
         [](zv::Scene&, zv::SceneObject* a, zv::SceneObject*) { a->SetActive(false); },
         {"b:Update"}},
        {"reordered",
         [](zv::Scene&, zv::SceneObject*, zv::SceneObject* b) { b->SetSiblingIndex(0); },
         {"b:Update", "a:Update"}},
        {"destroyed",
         [](zv::Scene& s, zv::SceneObject* a, zv::SceneObject*) { s.Destroy(a->Get<UpdatesOnly>()); },
         {"b:Update"}},
        {"moved under an inactive parent",
         [](zv::Scene& s, zv::SceneObject* a, zv::SceneObject*) {
             // hidden is switched off before a moves in, so that the move itself is what stops a
             // from updating.
             zv::SceneObject* hidden = s.CreateObject("hidden");
             hidden->SetActive(false);
             a->SetParent(hidden);
         },
         {"b:Update"}},
        {"added",
         [this](zv::Scene& s, zv::SceneObject*, zv::SceneObject*) {
             s.CreateObject("c")->AddComponent<UpdatesOnly>(&log);
         },
         {"a:Update", "b:Update", "c:Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::Scene& s = scene();
        // The cases share one scene, so whatever the previous one left has to go first.
        s.Teardown();
        zv::SceneObject* a = s.CreateObject("a");
        a->AddComponent<UpdatesOnly>(&log);
        zv::SceneObject* b = s.CreateObject("b");
        b->AddComponent<UpdatesOnly>(&log);
        // Two frames bring a and b past their Start, so the change meets a scene that is already
        // running steadily.
        Step();
        Step();
        c.change(s, a, b);
        Step();  // a component added now starts on this frame
        // The comparison covers one settled frame; the frame right after the change may still hold
        // a Start or a deferred destroy.
        log.clear();
        Step();
        EXPECT_EQ(log, c.updates);
    }
}

TEST_F(SceneTest, StartWaitsUntilTheComponentIsActiveAndEnabled) {
    zv::SceneObject* o = scene().CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&log, "r");
    // The component woke and was enabled inside AddComponent, so this comes too late to prevent
    // OnEnable and adds an OnDisable. What it does hold back is Start.
    r->SetEnabled(false);
    Step();
    EXPECT_THAT(log, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable"));
    EXPECT_FALSE(r->started());
    log.clear();

    r->SetEnabled(true);
    Step();
    EXPECT_THAT(log, ElementsAre("r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameDisablingThenDestroyingTheSubtree) {
    zv::SceneObject* parent = scene().CreateObject("parent");
    zv::SceneObject* child = scene().CreateObject("child", parent);
    zv::SceneObject* sleeping = scene().CreateObject("sleeping", parent);
    sleeping->SetActive(false);
    parent->AddComponent<Recorder>(&log, "p");
    child->AddComponent<Recorder>(&log, "c");
    sleeping->AddComponent<Recorder>(&log, "never");
    // Weak handles allow a look at these objects after they are freed. The plain pointers must not
    // be followed once the Step that destroys them has run.
    zv::Weak<zv::SceneObject> weakParent = parent, weakChild = child;
    zv::Weak<Recorder> weakComp = child->Get<Recorder>();
    Step();
    log.clear();

    scene().Destroy(parent);
    scene().Destroy(parent);  // twice is harmless
    EXPECT_TRUE(weakParent);
    // The mark on parent does not hide what lies below it: the child and its component are still
    // found until the frame ends.
    EXPECT_EQ(scene().FindByPath("parent/child"), child);
    EXPECT_EQ(child->Get<Recorder>(), weakComp.get());
    // Disabling runs from parent to child and destroying from child to parent. "never" is missing
    // from the log because its object was never active, so that component did not wake.
    Step();
    // Still there for the whole frame (updates included), gone at its end.
    EXPECT_THAT(log, ElementsAre("p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable",
                                 "c:OnDisable", "c:OnDestroy", "p:OnDestroy"));
    EXPECT_FALSE(weakParent);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakComp);
    EXPECT_EQ(scene().rootCount(), 0u);
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
    zv::SceneObject* o = scene().CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&log, "r");
    Step();
    log.clear();
    scene().Destroy(r);
    // A component marked on its own leaves the lookups at once, unlike the components of a marked
    // object. It also gets no Update in the Step below, just OnDisable and OnDestroy.
    EXPECT_EQ(o->Get<Recorder>(), nullptr);  // no longer found once marked
    EXPECT_TRUE(o->GetAll<Recorder>().empty());
    EXPECT_TRUE(scene().FindAllOfType<Recorder>().empty());
    Step();
    EXPECT_THAT(log, ElementsAre("r:OnDisable", "r:OnDestroy"));
    EXPECT_TRUE(o->components().empty());
    EXPECT_EQ(scene().rootCount(), 1u);
}

TEST_F(SceneTest, TheEndOfTheSceneDisablesThenDestroysEveryLiveComponent) {
    // Two roots; one child disabled, one object never active (it never woke: no calls).
    zv::SceneObject* a = scene().CreateObject("a");
    a->AddComponent<Recorder>(&log, "a");
    zv::SceneObject* a1 = scene().CreateObject("a1", a);
    a1->AddComponent<Recorder>(&log, "a1");
    // This one woke and was then disabled, so DisableAll has nothing to tell it, but it still gets
    // its OnDestroy.
    a1->AddComponent<Recorder>(&log, "a1'")->SetEnabled(false);
    zv::SceneObject* b = scene().CreateObject("b");
    b->AddComponent<Recorder>(&log, "b");
    zv::SceneObject* sleeping = scene().CreateObject("sleeping", b);
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(&log, "z");
    Step();
    log.clear();

    // Quitting first disables (objects stay for the quit handlers and the final save) ...
    scene().DisableAll();
    // Roots go from last to first, yet inside a root the parent comes before its child: b, then a,
    // then a1.
    EXPECT_THAT(log, ElementsAre("b:OnDisable", "a:OnDisable", "a1:OnDisable"));
    EXPECT_EQ(scene().rootCount(), 2u);
    log.clear();
    // ... then the teardown destroys: children before parents, the last root first.
    scene().Teardown();
    // OnDisable does not come a second time after DisableAll, and z is missing because it never
    // woke. The two components on a1 go in the order they were added.
    EXPECT_THAT(log, ElementsAre("b:OnDestroy", "a1:OnDestroy", "a1':OnDestroy", "a:OnDestroy"));
    EXPECT_EQ(scene().rootCount(), 0u);
}

TEST_F(SceneTest, TheEndOfARunningSceneRunsOnDisableBeforeOnDestroy) {
    zv::SceneObject* p = scene().CreateObject("p");
    p->AddComponent<Recorder>(&log, "p");
    scene().CreateObject("c", p)->AddComponent<Recorder>(&log, "c");
    Step();
    log.clear();
    // Without a DisableAll before it, Teardown makes both passes itself: disabling from parent to
    // child, then destroying from child to parent. No Step is needed.
    scene().Teardown();
    EXPECT_THAT(log, ElementsAre("p:OnDisable", "c:OnDisable", "c:OnDestroy", "p:OnDestroy"));
}

// A component that listens from Awake and keeps its connection, as the game's do.
class Listener : public zv::Component {
  public:
    explicit Listener(zv::Channel<>* channel) : channel_(channel) {}
    int heard = 0;

  protected:
    void Awake() override {
        // The lambda holds this, so the subscription must end no later than the component. Keeping
        // the connection in a member ties the two lifetimes together.
        listening_ += channel_->Subscribe([this] { ++heard; });
    }

  private:
    zv::Channel<>* channel_;
    zv::Connections listening_;
};

TEST_F(SceneTest, NoListenerOutlivesItsComponent) {
    // The listeners keep a plain pointer to this local channel, so the Teardown below has to end
    // them before the test returns.
    zv::Channel<> channel;
    zv::SceneObject* o = scene().CreateObject("o");
    auto* a = o->AddComponent<Listener>(&channel);
    scene().CreateObject("p")->AddComponent<Listener>(&channel);
    channel.Raise();
    EXPECT_EQ(a->heard, 1);
    scene().Destroy(o);
    Step();
    EXPECT_EQ(channel.listenerCount(), 1u);
    scene().Teardown();
    EXPECT_EQ(channel.listenerCount(), 0u);
    channel.Raise();  // nobody left: nothing runs on a freed component
}

// ---------------------------------------------------------------- hierarchy

TEST_F(SceneTest, SetParentFollowsTheNewParentsActiveState) {
    zv::SceneObject* off = scene().CreateObject("off");
    off->SetActive(false);
    zv::SceneObject* o = scene().CreateObject("o");
    o->AddComponent<Recorder>(&log, "o");
    log.clear();
    // The move alone triggers OnDisable and leaves activeSelf true, which is what lets o come back
    // enabled once it is a root again.
    o->SetParent(off);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->path(), "off/o");
    o->SetParent(nullptr);
    EXPECT_THAT(log, ElementsAre("o:OnDisable", "o:OnEnable"));
    EXPECT_EQ(scene().root(scene().rootCount() - 1), o);

    o->SetParent(o);  // refused: would make a cycle
    zv::SceneObject* inner = scene().CreateObject("inner", o);
    // Like the move onto itself, this would make o its own ancestor. Both are refused without
    // effect, so o stays a root.
    o->SetParent(inner);
    EXPECT_EQ(o->parent(), nullptr);
}

TEST_F(SceneTest, SiblingOrder) {
    zv::SceneObject* p = scene().CreateObject("p");
    zv::SceneObject* a = scene().CreateObject("a", p);
    zv::SceneObject* b = scene().CreateObject("b", p);
    zv::SceneObject* c = scene().CreateObject("c", p);
    auto order = [&] {
        std::string s;
        for (size_t i = 0; i < p->childCount(); ++i) s += p->child(i)->name();
        return s;
    };
    EXPECT_EQ(order(), "abc");
    a->SetAsLastSibling();
    EXPECT_EQ(order(), "bca");
    a->SetAsFirstSibling();
    EXPECT_EQ(order(), "abc");
    // The index is the place after the move: taking c out leaves ab, and putting it in at 1 gives
    // acb.
    c->SetSiblingIndex(1);
    EXPECT_EQ(order(), "acb");
    b->SetSiblingIndex(-5);  // clamped
    EXPECT_EQ(order(), "bac");
    b->SetSiblingIndex(99);
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(c->GetSiblingIndex(), 1);
}

TEST_F(SceneTest, TagsAndLayersAndTagLookupsSeeActiveObjectsOnly) {
    zv::SceneObject* a = scene().CreateObject("a");
    zv::SceneObject* b = scene().CreateObject("b");
    EXPECT_EQ(a->tag(), "Untagged");
    EXPECT_EQ(a->layer(), 5);
    b->SetLayer(6);
    EXPECT_EQ(b->layer(), 6);
    a->SetTag("Player");
    b->SetTag("Player");
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_EQ(scene().FindWithTag("Player"), a);
    EXPECT_EQ(scene().FindAllWithTag("Player").size(), 2u);
    a->SetActive(false);
    EXPECT_EQ(scene().FindWithTag("Player"), b);
    b->SetActive(false);
    EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
    EXPECT_EQ(scene().FindByPath("a"), nullptr);
    // The second argument widens the path search to inactive objects, which it leaves out by
    // default.
    EXPECT_EQ(scene().FindByPath("a", true), a);
}

// ---------------------------------------------------------------- lookups

class IShape {
  public:
    // IShape is not derived from zv::Component, so a lookup by it has to go by what the
    // component's own class implements.
    virtual ~IShape() = default;
    virtual int sides() const = 0;
};
class Square : public zv::Component, public IShape {
  public:
    int sides() const override { return 4; }
};
class Triangle : public zv::Component, public IShape {
  public:
    int sides() const override { return 3; }
};

TEST_F(SceneTest, LookupsByClassAndInterface) {
    zv::SceneObject* root = scene().CreateObject("root");
    // hidden comes before shown and holds a Triangle, while the first shape on shown is a Square.
    // An answer of 3 or 4 sides therefore tells whether inactive objects were searched.
    zv::SceneObject* hidden = scene().CreateObject("hidden", root);
    zv::SceneObject* shown = scene().CreateObject("shown", root);
    hidden->AddComponent<Triangle>();
    hidden->SetActive(false);
    shown->AddComponent<Square>();
    shown->AddComponent<Triangle>();

    EXPECT_EQ(root->Get<IShape>(), nullptr);
    EXPECT_EQ(shown->Get<IShape>()->sides(), 4);
    EXPECT_EQ(shown->GetAll<IShape>().size(), 2u);
    EXPECT_EQ(root->GetInChildren<IShape>()->sides(), 4);
    EXPECT_EQ(root->GetInChildren<IShape>(true)->sides(), 3);
    EXPECT_EQ(root->GetAllInChildren<IShape>().size(), 2u);
    EXPECT_EQ(root->GetAllInChildren<IShape>(true).size(), 3u);
    EXPECT_EQ(scene().FindFirstOfType<Triangle>(), shown->Get<Triangle>());
    EXPECT_EQ(scene().FindFirstOfType<Triangle>(true), hidden->Get<Triangle>());
    // The search upward begins at the object itself. The one downward below returns null for
    // hidden although a Triangle sits right on it, because hidden is inactive.
    EXPECT_EQ(shown->GetInParent<IShape>(), shown->Get<IShape>());
    EXPECT_EQ(hidden->GetInChildren<IShape>(), nullptr);
    EXPECT_EQ(scene().FindAllOfType<IShape>().size(), 2u);
}

// ---------------------------------------------------------------- templates

// Fields wired by the factory must be in place when the component wakes.
class Wired : public zv::Component {
  public:
    int value = 0;
    // Starts at -1 so that a component that never woke can be told from one that woke with the
    // default value 0.
    int valueAtAwake = -1;
    bool enabledAtOnce = false;

  protected:
    void Awake() override { valueAtAwake = value; }
    void OnEnable() override { enabledAtOnce = true; }
};

TEST_F(SceneTest, InstantiateWakesAndEnablesAtOnceWithFieldsWired) {
    scene().RegisterTemplate("card", [](zv::Scene& s, zv::SceneObject* parent) {
        zv::SceneObject* o = s.CreateObject("card", parent);
        // value is assigned after AddComponent has returned. If the component woke inside
        // AddComponent, as it does in the tests above, valueAtAwake would be 0 and not 7.
        // Instantiate therefore has to hold waking back until the factory is done.
        o->AddComponent<Wired>()->value = 7;
        s.CreateObject("label", o)->AddComponent<Wired>()->value = 8;
        return o;
    });
    zv::SceneObject* list = scene().CreateObject("list");
    size_t roots = scene().rootCount();
    zv::SceneObject* card = scene().Instantiate("card", list);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent(), list);
    EXPECT_EQ(scene().rootCount(), roots);  // nothing left behind
    EXPECT_TRUE(card->activeInHierarchy());
    for (Wired* w : card->GetAllInChildren<Wired>()) {
        EXPECT_EQ(w->valueAtAwake, w->value);
        EXPECT_TRUE(w->enabledAtOnce);
    }
    // Without this count the loop above would also pass on an empty list.
    EXPECT_EQ(card->GetAllInChildren<Wired>().size(), 2u);

    zv::SceneObject* second = scene().Instantiate("card", list);
    EXPECT_NE(second, card);
    EXPECT_EQ(list->childCount(), 2u);

    zv::LogCapture capture;
    EXPECT_EQ(scene().Instantiate("nope"), nullptr);
    EXPECT_TRUE(capture.Contains(zv::LogLevel::Error, "SCENE: no template named \"nope\""));
}

// ---------------------------------------------------------------- weak handles

TEST_F(SceneTest, WeakHandlesReadEmptyOnceDestroyedEvenWhenTheSlotIsReused) {
    zv::SceneObject* a = scene().CreateObject("a");
    zv::Weak<zv::SceneObject> weak = a;
    // The handle is held through the interface and must still notice that the component is gone,
    // although IShape itself knows nothing of scene ids.
    zv::Weak<IShape> weakShape = static_cast<IShape*>(a->AddComponent<Square>());
    EXPECT_EQ(weakShape->sides(), 4);
    zv::ObjectId old = a->objectId();
    scene().Destroy(a);
    Step();
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weakShape);

    // The most recently freed slots are reused first.
    zv::SceneObject* b = scene().CreateObject("b");
    b->AddComponent<Square>();
    // Destroying a freed two slots, one for the object and one for its component, and either of
    // the new pair may land in the old object's slot. Having that index in use again gives the
    // next checks their point: a handle that compared the index alone would come back to life.
    bool reused = b->objectId().index == old.index || b->components()[0]->objectId().index == old.index;
    EXPECT_TRUE(reused);
    EXPECT_FALSE(weak);
    EXPECT_FALSE(weakShape);
    EXPECT_FALSE(zv::Weak<zv::SceneObject>());
}

// ---------------------------------------------------------------- rect transform

class RectTransformTest : public zvtest::EngineTest {};

// Scales and rotations go through float arithmetic, so results are compared within a thousandth of
// a canvas unit.
constexpr float kEps = 1e-3f;
// The do/while (0) makes both checks a single statement that takes a semicolon. The argument v is
// evaluated twice, once for each coordinate.
#define EXPECT_VEC2_NEAR(v, ex, ey)     \
    do {                                \
        EXPECT_NEAR((v).x, (ex), kEps); \
        EXPECT_NEAR((v).y, (ey), kEps); \
    } while (0)

TEST_F(RectTransformTest, AnchorsPivotAndSize) {
    scene().SetCanvasSize({1000, 2000});
    zv::SceneObject* panel = scene().CreateObject("panel");
    panel->rect().Place(zv::AnchorPreset::UpperRight, {-10, -20}, {400, 200});
    EXPECT_VEC2_NEAR(panel->rect().size(), 400, 200);
    // The pivot (the upper right corner) sits 10 left and 20 below the canvas corner.
    EXPECT_VEC2_NEAR(panel->rect().position(), 990, 1980);
    zv::Rect bounds = panel->rect().canvasBounds();
    // The pivot is the upper right corner and y goes up, so the bounds start one size back from
    // it: 990 - 400 = 590 and 1980 - 200 = 1780.
    EXPECT_NEAR(bounds.x, 590, kEps);
    EXPECT_NEAR(bounds.y, 1780, kEps);

    zv::SceneObject* fill = scene().CreateObject("fill", panel);
    fill->rect().Stretch(10);
    // A margin of 10 on each side takes 20 off both lengths of the 400 by 200 panel.
    EXPECT_VEC2_NEAR(fill->rect().size(), 380, 180);
    EXPECT_VEC2_NEAR(fill->rect().position(), 790, 1880);  // the panel's centre

    zv::SceneObject* corner = scene().CreateObject("corner", panel);
    corner->rect().anchorMin = corner->rect().anchorMax = {0, 0};
    corner->rect().pivot = {0, 0};
    corner->rect().anchoredPosition = {5, 5};
    corner->rect().sizeDelta = {50, 30};
    // The panel's lower left corner is (590, 1780), and the child's anchor and pivot are both
    // lower left, so adding (5, 5) gives the result directly.
    EXPECT_VEC2_NEAR(corner->rect().position(), 595, 1785);
    zv::Rect r = corner->rect().rect();
    EXPECT_EQ(r, (zv::Rect{0, 0, 50, 30}));

    // Anchors spread over half the parent's width add to the size delta.
    zv::SceneObject* half = scene().CreateObject("half", panel);
    half->rect().anchorMin = {0, 0};
    half->rect().anchorMax = {0.5f, 1};
    // Across, the anchors span 0.5 * 400 = 200 and the delta adds 0. Upwards they span the full
    // 200, and -100 leaves 100.
    half->rect().sizeDelta = {0, -100};
    EXPECT_VEC2_NEAR(half->rect().size(), 200, 100);
}

TEST_F(RectTransformTest, PositionUnderAScaledAndRotatedParent) {
    zv::SceneObject* parent = scene().CreateObject("parent");
    parent->rect().anchoredPosition = {100, 50};  // centre of the canvas + (100, 50)
    parent->rect().localScale = {2, 2, 1};
    parent->rect().localRotation = 90;
    zv::SceneObject* child = scene().CreateObject("child", parent);
    // The canvas centre is (540, 960) here, so parent sits at (640, 1010). The child's (10, 0)
    // becomes (20, 0) by the scale and (0, 20) by the turn, which gives (640, 1030).
    child->rect().anchoredPosition = {10, 0};
    child->rect().sizeDelta = {10, 4};
    // Scaled by two, then turned a quarter counter-clockwise: +x becomes +y.
    EXPECT_VEC2_NEAR(child->rect().position(), 640, 1030);

    // Setting a canvas position undoes those steps in reverse. (600, 1000) lies (-40, -10) from
    // the parent; turned back a quarter that is (-10, 40), and halved it is (-5, 20).
    child->rect().SetPosition({600, 1000});
    EXPECT_VEC2_NEAR(child->rect().position(), 600, 1000);
    EXPECT_VEC2_NEAR(child->rect().anchoredPosition, -5, 20);

    // On the canvas the 10x4 child covers 8 across and 20 up.
    zv::Vec2 c = child->rect().position();
    // The half extents are 4 across and 10 up, so (3.5, 9.5) is inside and (9.5, 1) is outside.
    // With the turn left out they would be 10 and 4, and both answers would flip.
    EXPECT_TRUE(child->rect().containsCanvasPoint({c.x + 3.5f, c.y + 9.5f}));
    EXPECT_FALSE(child->rect().containsCanvasPoint({c.x + 9.5f, c.y + 1}));
    EXPECT_NEAR(child->rect().lossyScale().x, 2, kEps);
}

TEST_F(RectTransformTest, SquashedRectangleContainsNothing) {
    zv::SceneObject* o = scene().CreateObject("o");
    // A scale of 0 cannot be inverted, so no canvas point maps back into the rectangle, and the
    // answer has to be no even for the object's own position.
    o->rect().localScale = {0, 0, 1};
    EXPECT_FALSE(o->rect().containsCanvasPoint(o->rect().position()));
    EXPECT_FALSE(o->rect().containsCanvasPoint({0, 0}));
    o->rect().localScale = {1, 1, 1};
    // The same point counts once the scale is 1, which shows that the scale and not the size
    // caused the refusals.
    EXPECT_TRUE(o->rect().containsCanvasPoint(o->rect().position()));
}

TEST_F(RectTransformTest, SetParentKeepsOrResetsThePlacement) {
    zv::SceneObject* from = scene().CreateObject("from");
    from->rect().anchoredPosition = {-200, 100};
    zv::SceneObject* to = scene().CreateObject("to");
    to->rect().anchoredPosition = {300, -100};
    to->rect().localScale = {2, 2, 1};
    to->rect().localRotation = 30;
    zv::SceneObject* o = scene().CreateObject("o", from);
    o->rect().anchoredPosition = {10, 20};
    zv::Vec2 before = o->rect().position();

    // Passing true keeps the placement on the canvas. Since to is scaled by 2 and turned by 30, o
    // needs a local scale of 0.5 and a local turn of -30 to look unchanged.
    o->SetParent(to, true);
    EXPECT_VEC2_NEAR(o->rect().position(), before.x, before.y);
    EXPECT_NEAR(o->rect().lossyScale().x, 1, kEps);
    EXPECT_NEAR(o->rect().canvasRotation(), 0, kEps);

    zv::Vec2 kept = o->rect().anchoredPosition;
    o->SetParent(from, false);
    // Passing false keeps the local numbers and lets the canvas placement change, so the 0.5 that
    // made up for the scale of to stays, although from has scale 1.
    EXPECT_VEC2_NEAR(o->rect().anchoredPosition, kept.x, kept.y);
    EXPECT_NEAR(o->rect().localScale.x, 0.5f, kEps);
}

}  // namespace
