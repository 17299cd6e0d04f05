/*
 * Runs coroutines on a component or without one and checks in which part of which frame they
 * resume. Components, the draw hook and the routines write to one shared log, so its order shows
 * the frame: Update, waiting routines, LateUpdate, drawing, then end-of-frame routines. Step moves
 * the engine on by a quarter of a second per frame, which is what the counts of steps in the timed
 * tests rest on. Other tests cover how a routine ends: by its handle, with its host, or by an
 * exception.
 */
#include "platform/routine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
using zvtest::kQuarter;

class RoutineTest : public zvtest::EngineTest {
  protected:
    // One frame is run and its entries are dropped, so a test's log starts without what the host
    // records on its first frame.
    RoutineTest() {
        host = scene().CreateObject("host")->AddComponent<zvtest::Recorder>(&log, "host");
        engine.drawHook = [this] { log.push_back("draw"); };
        Step();
        log.clear();
    }
    zv::Component* host = nullptr;
    std::vector<std::string> log;
};

// The wait is taken by value and so lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle after the first suspension.
zv::Routine Waits(std::vector<std::string>* log, zv::detail::WaitAwaiter wait) {
    log->push_back("before");
    co_await std::move(wait);
    log->push_back("after");
}

// Never ends by itself: it counts once on starting and once per frame resumed, so the total tells
// exactly when it was stopped.
zv::Routine Counts(int* steps) {
    for (;;) {
        ++*steps;
        co_await zv::NextFrame();
    }
}

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenResumesAfterTheUpdates) {
    zv::RoutineHandle h = host->StartRoutine(Waits(&log, zv::NextFrame()));
    EXPECT_THAT(log, ElementsAre("before"));
    EXPECT_TRUE(h.running());
    log.clear();
    Step();
    EXPECT_THAT(log, ElementsAre("host:Update", "after", "host:LateUpdate", "draw"));
    EXPECT_FALSE(h.running());
    // The handle itself also turns false once the routine has ended.
    EXPECT_FALSE(h);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterDrawingInTheSameFrame) {
    host->StartRoutine(Waits(&log, zv::EndOfFrame()));
    log.clear();
    Step();
    EXPECT_THAT(log, ElementsAre("host:Update", "host:LateUpdate", "draw", "after"));
}

TEST_F(RoutineTest, ScaledWaitFollowsGameTimeAndNeverEndsAtTimeScaleZero) {
    zv::RoutineHandle h = host->StartRoutine(Waits(&log, zv::WaitForSeconds(0.5)));
    // 0.25 s is not enough; the second step reaches 0.5 s.
    Step();
    EXPECT_TRUE(h.running());
    Step();
    EXPECT_FALSE(h.running());

    host->StartRoutine(Waits(&log, zv::WaitForSeconds(0.5)));
    engine.time().SetTimeScale(0);
    Step(100);
    // Drops the "after" of the first routine, which would spoil the check below.
    log.clear();
    // At half speed a step adds 0.125 s: three steps give 0.375 and the fourth reaches 0.5. This
    // holds only if the 100 frames at scale zero added nothing.
    engine.time().SetTimeScale(0.5f);
    Step(3);
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("after")));
    Step();
    EXPECT_THAT(log, ::testing::Contains("after"));
}

zv::Routine ScaledThenRealtime(std::vector<std::string>* log) {
    co_await zv::WaitForSeconds(0.5);
    log->push_back("scaled");
    co_await zv::WaitForSecondsRealtime(0.5);
    log->push_back("realtime");
}

// The second wait begins in frame 2, so it ends in frame 4. Had its deadline been counted from the
// start of the routine, it would have passed already and the check after frame 3 would fail.
TEST_F(RoutineTest, RealtimeWaitTakesItsDeadlineWhenReachedAndIgnoresTimeScale) {
    host->StartRoutine(ScaledThenRealtime(&log));
    Step(2);  // 0.5 s of game time
    EXPECT_THAT(log, ::testing::Contains("scaled"));
    engine.time().SetTimeScale(0);
    Step(1);
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("realtime")));
    Step(1);  // 0.5 real seconds after the deadline was taken
    EXPECT_THAT(log, ::testing::Contains("realtime"));
}

TEST_F(RoutineTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    bool ready = false;
    // The condition refers to the local variable, so the change made below is seen at the next
    // check, with no extra frame between.
    host->StartRoutine(Waits(&log, zv::WaitUntil([&] { return ready; })));
    Step(3);
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("after")));
    ready = true;
    log.clear();
    Step();
    EXPECT_THAT(log, ElementsAre("host:Update", "after", "host:LateUpdate", "draw"));
}

// The first wait is needed: the routine runs up to it inside StartRoutine, before the caller has
// stored the handle. Stop does not cut off code that is running; it takes effect at the next
// co_await.
zv::Routine StopsItself(zv::RoutineHandle* self, std::vector<std::string>* log) {
    co_await zv::NextFrame();
    self->Stop();
    log->push_back("runs on to its next wait");
    co_await zv::NextFrame();
    log->push_back("never");
}

TEST_F(RoutineTest, StopByHandleFromOutsideAndFromInside) {
    int steps = 0;
    zv::RoutineHandle counter = host->StartRoutine(Counts(&steps));
    Step(2);
    counter.Stop();
    EXPECT_FALSE(counter.running());
    Step(2);
    // One count at the start and one for each of two frames; the two steps after Stop add none.
    EXPECT_EQ(steps, 3);

    zv::RoutineHandle self;
    self = host->StartRoutine(StopsItself(&self, &log));
    log.clear();
    Step(3);
    EXPECT_THAT(log, ::testing::Contains("runs on to its next wait"));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("never")));
    EXPECT_FALSE(self.running());
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheHostEndsItsRoutinesForGood) {
    struct Case {
        const char* name;
        std::function<void(zv::Component*)> end;
        std::function<void(zv::Component*)> back;
        int steps;  // a destroyed host is still there, routines included, until the frame ends
    };
    // Start and first step count 2, and disabling or deactivating stops it there; turning the host
    // on again does not revive it. Destroy lets one more frame count, hence 3. Its way back is
    // empty because the component is gone by then and must not be touched.
    const Case cases[] = {
        {"disable", [](zv::Component* c) { c->SetEnabled(false); },
         [](zv::Component* c) { c->SetEnabled(true); }, 2},
        {"deactivate", [](zv::Component* c) { c->object().SetActive(false); },
         [](zv::Component* c) { c->object().SetActive(true); }, 2},
        {"destroy", [this](zv::Component* c) { scene().Destroy(&c->object()); }, [](zv::Component*) {}, 3},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        zv::Component* c = scene().CreateObject(tc.name)->AddComponent<zvtest::Plain>();
        int steps = 0;
        zv::RoutineHandle h = c->StartRoutine(Counts(&steps));
        Step();
        tc.end(c);
        Step();
        tc.back(c);
        Step(2);
        EXPECT_EQ(steps, tc.steps);
        EXPECT_FALSE(h.running());
    }
}

// What ends a routine is the change to inactive, not being inactive: it starts and runs on a host
// that is off, and switching the host on leaves it alone.
TEST_F(RoutineTest, RoutineStartedOnInactiveHostRunsUntilTheNextDisable) {
    zv::Component* c = scene().CreateObject("off")->AddComponent<zvtest::Plain>();
    c->object().SetActive(false);
    int steps = 0;
    zv::RoutineHandle h = c->StartRoutine(Counts(&steps));
    Step(3);
    EXPECT_GT(steps, 1);
    EXPECT_TRUE(h.running());
    c->object().SetActive(true);
    Step();
    EXPECT_TRUE(h.running());
    c->object().SetActive(false);
    // Ended at once, within SetActive, without waiting for a frame.
    EXPECT_FALSE(h.running());
    int before = steps;
    Step(3);
    EXPECT_EQ(steps, before);
}

TEST_F(RoutineTest, RoutineWithoutHostRunsToItsEnd) {
    // Started directly on the scheduler with no host, so no component's state can end it early.
    engine.routines().start(nullptr, Waits(&log, zv::WaitForSeconds(kQuarter)));
    Step(2);
    EXPECT_THAT(log, ::testing::Contains("after"));
}

// Throws after its first wait, so the exception comes up while the engine resumes it in Step and
// not inside StartRoutine.
zv::Routine Throws() {
    co_await zv::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, FailingRoutineEndsWithAnError) {
    zv::LogCapture capture;
    zv::RoutineHandle h = host->StartRoutine(Throws());
    // The exception must not leave this call: it becomes a log line with its text, and the routine
    // counts as ended.
    Step();
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(capture.Contains(zv::LogLevel::Error, "ROUTINE: a routine failed: boom"));
}

}  // namespace
