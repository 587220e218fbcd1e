// Routines and delayed calls: waits, time scale, stopping, owners that die or switch off.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// Runs coroutines that append a word to `steps` at each stage, so tests can see how far each got
// after a given number of frames or seconds. StartCoroutine executes the body up to its first
// wait, and the engine resumes it during later frames. The tests cover scaled and real time,
// nested routines, stopping, and owners that are switched off or destroyed. Delayed calls and
// fixed steps follow at the end, as they depend on the same game clock.
class Runner : public Component {
public:
    std::vector<std::string> steps;

    Routine Timed(float seconds, std::string label) {
        co_await Wait(seconds);
        steps.push_back(label);
    }
    Routine Realtime(float seconds, std::string label) {
        co_await WaitRealtime(seconds);
        steps.push_back(label);
    }
    Routine Forever() {
        for (int i = 0;; ++i) {
            // Recorded before the wait, so starting the routine already yields tick0 and each
            // later frame adds one more.
            steps.push_back("tick" + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine Child() {
        steps.push_back("child-start");
        co_await Wait(1);
        steps.push_back("child-end");
    }
    Routine Parent() {
        steps.push_back("parent-start");
        co_await Child();
        steps.push_back("parent-end");
    }
    Routine Instant() {
        steps.push_back("instant");
        co_return;
    }
    Routine ParentOfInstant() {
        co_await Instant();
        steps.push_back("after-instant");
        co_await NextFrame();
        steps.push_back("next");
    }
    RoutineHandle self;
    Routine StopsItself() {
        co_await NextFrame();  // `self` is set once the start call has returned
        steps.push_back("before-stop");
        // Stopping does not unwind the running body: execution goes on to the next co_await and
        // ends there for good.
        StopCoroutine(self);
        steps.push_back("after-stop");
        co_await NextFrame();
        steps.push_back("never");
    }
    // The flag is read through the pointer at each poll, so it must stay alive for as long as the
    // routine waits.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("until");
    }
};

Runner* MakeRunner(const char* name = "runner") {
    return GameObject::Create(name)->AddComponent<Runner>();
}

}  // namespace

TEST(Routines, RunSynchronouslyToTheFirstWait) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Forever());
    EXPECT_THAT(r->steps, ElementsAre("tick0"));
    game.RunFrames(2);
    EXPECT_THAT(r->steps, ElementsAre("tick0", "tick1", "tick2"));
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealtimeWaitsGoOn) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Timed(0.5f, "scaled"));
    r->StartCoroutine(r->Realtime(0.5f, "real"));
    // Set after both routines have begun waiting. Scaled time now stands still, so "scaled" keeps
    // its full 0.5 seconds while the real-time wait runs out.
    Time::timeScale = 0;
    game.RunFor(2);
    EXPECT_THAT(r->steps, ElementsAre("real"));
    Time::timeScale = 1;
    game.RunFor(0.6);
    EXPECT_THAT(r->steps, ElementsAre("real", "scaled"));
}

TEST(Routines, WaitOfOneFrameEndsOnTheNextFrame) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    // Runs one frame first so that deltaTime holds the length of an actual frame.
    game.RunFrames(1);
    // The wait is exactly as long as one frame, so elapsed time equal to the wait must count as
    // finished; a strict comparison would cost a second frame.
    r->StartCoroutine(r->Timed(Time::deltaTime, "one-frame"));
    game.RunFrames(1);
    EXPECT_THAT(r->steps, ElementsAre("one-frame"));
}

TEST(Routines, ParentResumesWhenItsChildEndsAndStoppingItStopsTheChild) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Parent());
    game.RunFor(1.1);
    EXPECT_THAT(r->steps, ElementsAre("parent-start", "child-start", "child-end", "parent-end"));

    r->steps.clear();
    RoutineHandle h = r->StartCoroutine(r->Parent());
    // By now both parent and child have run to the child's one-second wait. Stopping the parent
    // has to remove the child too, or "child-end" would appear later and the scheduler would still
    // count a routine.
    r->StopCoroutine(h);
    game.RunFor(2);
    EXPECT_THAT(r->steps, ElementsAre("parent-start", "child-start"));
    EXPECT_EQ(game.engine().scheduler().routineCount(), 0u);
}

TEST(Routines, AwaitingARoutineThatEndsAtOnceDoesNotSuspend) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    r->StartCoroutine(r->ParentOfInstant());
    // Both entries exist before any frame has run: a child that ends at once lets its parent carry
    // on within the same StartCoroutine call.
    EXPECT_THAT(r->steps, ElementsAre("instant", "after-instant"));
    game.RunFrames(1);
    EXPECT_THAT(r->steps, ElementsAre("instant", "after-instant", "next"));
}

TEST(Routines, ARoutineThatStopsItselfRunsToItsNextWaitAndNeverResumes) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    r->self = r->StartCoroutine(r->StopsItself());
    game.RunFrames(3);
    EXPECT_THAT(r->steps, ElementsAre("before-stop", "after-stop"));
    EXPECT_FALSE(r->self.running());
}

TEST(Routines, NeverResumeIntoAnOwnerSwitchedOffOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Runner*)> kill;
    };
    const Case cases[] = {
        {"switched off", [](Runner* r) { r->gameObject()->SetActive(false); }},
        {"parent switched off", [](Runner* r) { r->transform()->parent()->gameObject()->SetActive(false); }},
        {"destroyed", [](Runner* r) { Object::Destroy(r->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps routines and objects from leaking into the next one.
        HeadlessEngine game;
        GameObject* parent = GameObject::Create("parent");
        Runner* r = GameObject::Create("runner", parent->transform())->AddComponent<Runner>();
        r->StartCoroutine(r->Forever());
        game.RunFrames(1);
        // Turns false once the object is destroyed, so the checks on `steps` are skipped in that
        // case and no dead pointer is read.
        Ref<Runner> ref(r);
        c.kill(r);
        game.RunFrames(5);
        if (ref) {
            EXPECT_THAT(ref->steps, ElementsAre("tick0", "tick1"));
            // Switching back on does not revive the old routine.
            ref->gameObject()->SetActive(true);
            // Needed for the case that switched off the parent; the runner would otherwise stay
            // inactive and the check would prove nothing.
            parent->SetActive(true);
            game.RunFrames(3);
            EXPECT_THAT(ref->steps, ElementsAre("tick0", "tick1"));
        }
        // Applies to the destroyed case as well: a dead owner must leave no routine behind in the
        // scheduler.
        EXPECT_EQ(game.engine().scheduler().routineCount(), 0u);
    }
}

TEST(Routines, StartingOnAnInactiveObjectDoesNothing) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    r->gameObject()->SetActive(false);
    RoutineHandle h = r->StartCoroutine(r->Forever());
    // The refused start still returns a handle, one that reports not running. The body never
    // began, so not even tick0 was recorded.
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(r->steps.empty());
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "inactive"));
}

TEST(Routines, PredicateWaitsArePolledOncePerFrame) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    bool flag = false;
    r->StartCoroutine(r->Until(&flag));
    game.RunFrames(5);
    EXPECT_TRUE(r->steps.empty());
    // Changing the flag resumes nothing by itself; the predicate is evaluated again when the next
    // frame runs.
    flag = true;
    game.RunFrames(1);
    EXPECT_THAT(r->steps, ElementsAre("until"));
}

TEST(DelayedCalls, OutliveTheOwnersActiveFlagAndStopAllButDieWithTheOwner) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    int fired = 0;
    r->Invoke([&] { ++fired; }, 0.5f);
    r->StartCoroutine(r->Forever());
    // Ends the Forever routine but leaves the pending Invoke in place, and so does switching the
    // object off on the next line.
    r->StopAllCoroutines();
    r->gameObject()->SetActive(false);
    game.RunFor(0.6);
    EXPECT_EQ(fired, 1);

    r->Invoke([&] { ++fired; }, 0.5f);
    // Destroyed well before the 0.5 seconds are up, so the second call is dropped and fired stays
    // at 1.
    Object::Destroy(r->gameObject());
    game.RunFor(1);
    EXPECT_EQ(fired, 1);
}

TEST(DelayedCalls, RepeatAndCancel) {
    HeadlessEngine game;
    Runner* r = MakeRunner();
    int fired = 0;
    // The first call comes after 0.1 seconds and the rest 0.25 apart; a fifth would fall at 1.1,
    // just beyond the 1.05 seconds run below.
    r->InvokeRepeating([&] { ++fired; }, 0.1f, 0.25f);
    game.RunFor(1.05);  // at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(fired, 4);
    r->CancelInvoke();
    game.RunFor(1);
    EXPECT_EQ(fired, 4);
    EXPECT_FALSE(r->IsInvoking());
}

TEST(FixedSteps, FiveStepsInSixFramesAndNoneWhilePaused) {
    HeadlessEngine game;
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    Counter* c = GameObject::Create("c")->AddComponent<Counter>();
    game.RunFrames(60);
    EXPECT_EQ(c->steps, 50);
    Time::timeScale = 0;
    game.RunFrames(60);
    EXPECT_EQ(c->steps, 50);
    Time::timeScale = 0.5f;
    // At half speed 60 frames cover half the game time, so they add 25 steps instead of 50: 50 +
    // 25 = 75.
    game.RunFrames(60);
    EXPECT_EQ(c->steps, 75);
}
