// Sequences: timeline layout, callbacks, loops, nesting, killing as a unit and the building rules.
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Builds sequences, advances the engine by frames or seconds, and compares positions, event order
// and warning counts with timelines worked out by hand. Wrapping a tween in this helper makes its
// value simple proportion, so a one-second move to 1 stands at 0.5 after half a second. Tests that
// check just the order of events or the final values leave the default ease in place.
Tween Linear(Tween t) {
    return t.SetEase(Ease::Linear);
}

}  // namespace

TEST_F(TweenTest, ASequenceLaysOutAppendJoinInsertIntervalsAndCallbacks) {
    Transform* t = Make();
    double calledAt = -1;
    int completes = 0;
    Sequence seq = Tw::NewSequence();
    // Append goes at the current end, Join starts together with the step appended last, and Insert
    // takes an absolute time without moving the end. The length is therefore 1 + 0.5 + 1 = 2.5
    // seconds.
    seq.Append(Linear(Tw::MoveX(t, 1, 1.0f)))                // 0 .. 1
        .Join(Linear(Tw::ScaleX(t, 2, 0.5f)))                // 0 .. 0.5
        .AppendInterval(0.5f)                                // 1 .. 1.5
        .AppendCallback([&] { calledAt = Time::time; })      // 1.5
        .Append(Linear(Tw::MoveY(t, 2, 1.0f)))               // 1.5 .. 2.5
        .Insert(0.25f, Linear(Tw::LocalMoveZ(t, 4, 0.5f)));  // 0.25 .. 0.75
    seq.OnComplete([&] { ++completes; });
    EXPECT_EQ(seq.duration(), 2.5f);

    RunSeconds(0.5);
    // The inserted z move began at 0.25 and is halfway to 4, while the y move has not begun.
    EXPECT_TRUE(Near(t->position(), {0.5f, 0, 2}));
    EXPECT_EQ(t->localScale().x, 2.0f);
    // Time 1.25 lies inside the interval: both earlier moves rest on their targets and the
    // callback at 1.5 is still to come.
    RunSeconds(0.75);
    EXPECT_EQ(t->position(), Vector3(1, 0, 4));
    EXPECT_EQ(calledAt, -1);
    RunSeconds(0.25);
    EXPECT_NEAR(calledAt, 1.5, 1e-4);
    // Time 2.0, halfway through the y move that began at 1.5.
    RunSeconds(0.5);
    EXPECT_TRUE(Near(t->position(), {1, 1, 4}));
    EXPECT_EQ(completes, 0);
    RunSeconds(0.5);
    EXPECT_EQ(t->position(), Vector3(1, 2, 4));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceCallbacksAndStepsFireInTimelineOrder) {
    Transform* t = Make();
    std::vector<std::string> events;
    // The callbacks run long after this lambda has returned, so they copy the name pointer; a
    // reference to the parameter would dangle. The string literals it points to live for the whole
    // program.
    auto step = [&](const char* name, float x) {
        return Tw::MoveX(t, x, 0.25f)
            .OnStart([&events, name] { events.push_back(std::string(name) + " start"); })
            .OnComplete([&events, name] { events.push_back(std::string(name) + " done"); });
    };
    // No handle is kept, and the sequence plays to its end all the same.
    Tw::NewSequence()
        .AppendCallback([&] { events.push_back("first call"); })
        .Append(step("a", 1))
        .AppendCallback([&] { events.push_back("between"); })
        .Append(step("b", 2))
        .OnComplete([&] { events.push_back("sequence done"); });
    RunSeconds(1.0);
    // "a done", "between" and "b start" all fall at 0.25 seconds, and "first call" shares time 0
    // with "a start". Steps at the same time run in the order they were added.
    EXPECT_THAT(events, ElementsAre("first call", "a start", "a done", "between", "b start", "b done",
                                    "sequence done"));
}

TEST_F(TweenTest, AFrameThatPassesSeveralStepsRunsEachToItsEndInOrder) {
    Transform* t = Make();
    std::vector<float> seen;
    // The three moves last 0.012 seconds together, less than one frame at 60 frames per second.
    // Each callback must see the move before it finished, and MoveBy must read its start after x
    // has reached 2; a start read when the sequence was built would end at x = 0.
    Tw::NewSequence()
        .Append(Tw::MoveX(t, 1, 0.004f))
        .AppendCallback([&] { seen.push_back(t->position().x); })
        .Append(Tw::MoveX(t, 2, 0.004f))
        .AppendCallback([&] { seen.push_back(t->position().x); })
        .Append(Tw::MoveBy(t, {0, 5, 0}, 0.004f));
    engine.Step();
    EXPECT_THAT(seen, ElementsAre(1.0f, 2.0f));
    EXPECT_EQ(t->position(), Vector3(2, 5, 0));
}

TEST_F(TweenTest, SequenceLoopsRestartFromTheStartValuesOrPlayBack) {
    struct Case {
        LoopType type;
        float at25;  // a quarter into the second play
        float last;
        int calls;  // a callback at time 0 fires on every forward start
    };
    // The sequence lasts 2 seconds, so 2.5 is half a second into the second play. Restart is then
    // halfway from 0 to 1 again, at 0.5. Yoyo runs backwards from 2 and is halfway to 1, at 1.5,
    // and finishes where it began.
    const Case cases[] = {{LoopType::Restart, 0.5f, 2.0f, 2}, {LoopType::Yoyo, 1.5f, 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Transform* t = Make();
        int calls = 0, completes = 0;
        Sequence seq = Tw::NewSequence();
        // The backward play of Yoyo passes time 0 as well but does not fire this callback, hence 1
        // call against 2 for Restart.
        seq.InsertCallback(0, [&] { ++calls; })
            .Append(Linear(Tw::MoveX(t, 1, 1.0f)))
            .Append(Linear(Tw::MoveX(t, 2, 1.0f)));
        // OnComplete belongs to the whole run of loops, so it fires once and not once per play.
        seq.SetLoops(2, c.type).OnComplete([&] { ++completes; });
        RunSeconds(2.5);
        EXPECT_NEAR(t->position().x, c.at25, 1e-3f);
        RunSeconds(1.5);
        EXPECT_EQ(t->position().x, c.last);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, KillingASequenceKillsItsTweensWithoutCompletingThem) {
    Transform* t = Make();
    int completes = 0, kills = 0;
    // The handle is kept after the tween joins the sequence, to show that it ends together with
    // its owner.
    Tween move = Tw::MoveX(t, 10, 1.0f).OnComplete([&] { ++completes; });
    Sequence seq = Tw::NewSequence();
    // The tween's OnComplete, this callback and the sequence's OnComplete share one counter, so a
    // single zero check covers all three.
    seq.Append(move).AppendCallback([&] { ++completes; });
    seq.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    RunSeconds(0.5);
    EXPECT_TRUE(move.IsPlaying());
    // The value is held where the kill found it, neither rewound nor moved on to 10.
    const float heldAt = t->position().x;
    seq.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
    RunSeconds(1.0);
    EXPECT_EQ(t->position().x, heldAt);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillingATweensTargetInsideASequenceStopsOnlyThatTween) {
    Transform* stab = Make("stab");
    Transform* other = Make("other");
    int completes = 0;
    Sequence seq = Tw::NewSequence();
    seq.Append(Tw::MoveY(stab, 5, 1.0f)).Join(Tw::MoveY(other, 5, 1.0f)).Append(Tw::MoveX(other, 3, 0.5f));
    seq.OnComplete([&] { ++completes; });
    RunSeconds(0.5);
    // Returns the number of tweens killed. The sequence keeps its layout: the other object's moves
    // still end at 1.5 seconds and the sequence completes.
    EXPECT_EQ(Tw::Kill(stab), 1);
    const float heldAt = stab->position().y;
    RunSeconds(1.0);
    EXPECT_EQ(stab->position().y, heldAt);
    EXPECT_EQ(other->position(), Vector3(3, 5, 0));
    EXPECT_EQ(completes, 1);

    // A destroyed target inside a sequence is skipped silently, too.
    GameObject* doomed = GameObject::Create("doomed");
    Transform* survivor = Make("survivor");
    Tw::NewSequence()
        .Append(Tw::MoveX(doomed->transform(), 1, 1.0f))
        .Join(Tw::MoveX(survivor, 1, 1.0f))
        .OnComplete([&] { ++completes; });
    // Lets the move begin first, so the target disappears from under a running tween.
    engine.RunFrames(5);
    Object::Destroy(doomed);
    RunSeconds(1.0);
    EXPECT_EQ(survivor->position().x, 1.0f);
    // The counter carries on from the first half of the test, so 2 means one completion for each
    // sequence.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, PrependIntervalDelaysEverythingAlreadyInTheSequence) {
    Transform* t = Make();
    Sequence seq = Tw::NewSequence();
    // The interval shifts the x move to 0.5 .. 1. The Join that follows lines up with that shifted
    // start, so the length is 1 second and not 1.5.
    seq.Append(Linear(Tw::MoveX(t, 1, 0.5f))).PrependInterval(0.5f).Join(Linear(Tw::MoveY(t, 1, 0.5f)));
    EXPECT_EQ(seq.duration(), 1.0f);
    RunSeconds(0.5);
    EXPECT_TRUE(Near(t->position(), {0, 0, 0}, 1e-4f));
    RunSeconds(0.25);
    EXPECT_TRUE(Near(t->position(), {0.5f, 0.5f, 0}));
    RunSeconds(0.25);
    EXPECT_EQ(t->position(), Vector3(1, 1, 0));
}

TEST_F(TweenTest, ASequenceInsideASequencePlaysAsOneStep) {
    Transform* t = Make();
    Sequence inner = Tw::NewSequence();
    inner.Append(Linear(Tw::MoveX(t, 1, 0.5f))).Append(Linear(Tw::MoveX(t, 2, 0.5f)));
    int completes = 0;
    Sequence outer = Tw::NewSequence();
    // The inner sequence counts as one step of 1 second, and the y move adds 0.5. The delay is not
    // part of the duration.
    outer.Append(inner).Append(Linear(Tw::MoveY(t, 1, 0.5f))).SetDelay(0.5f);
    outer.OnComplete([&] { ++completes; });
    EXPECT_EQ(outer.duration(), 1.5f);
    // Less the delay, this is 0.75 seconds into the outer sequence, halfway through the inner
    // one's second move from 1 to 2.
    RunSeconds(1.25);
    EXPECT_TRUE(Near(t->position(), {1.5f, 0, 0}));
    // One second after the delay the inner sequence has just ended and y is about to move.
    RunSeconds(0.25);
    EXPECT_TRUE(Near(t->position(), {2, 0, 0}, 1e-5f));
    RunSeconds(0.5);
    EXPECT_EQ(t->position(), Vector3(2, 1, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsEveryStepAndCallbackToTheEnd) {
    Transform* t = Make();
    std::vector<std::string> events;
    Sequence seq = Tw::NewSequence();
    seq.Append(Tw::MoveX(t, 1, 1.0f))
        .AppendCallback([&] { events.push_back("haptic"); })
        .AppendInterval(0.25f)
        .Append(Tw::MoveX(t, 0, 1.0f))
        .AppendCallback([&] { events.push_back("done"); });
    engine.RunFrames(3);
    // The remaining steps and callbacks run within this call; the checks follow with no further
    // frame. The steps are applied in order, so the last move decides the final x of 0.
    seq.Complete();
    EXPECT_THAT(events, ElementsAre("haptic", "done"));
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequencesOfOnlyCallbacksOrNothingCompleteInTheNextPass) {
    int calls = 0, completes = 0;
    // Neither sequence has any length, yet both need an engine step to run and complete.
    Tw::NewSequence().AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; }).OnComplete([&] {
        ++completes;
    });
    Tw::NewSequence().OnComplete([&] { ++completes; });
    engine.Step();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, ASequenceRefusesChangesOnceStartedAndTweensThatRunOrBelongElsewhere) {
    Transform* t = Make();
    Sequence seq = Tw::NewSequence();
    Tween mine = Tw::MoveX(t, 1, 1.0f);
    Tween running = Tw::MoveY(t, 1, 1.0f);
    seq.Append(mine);
    // After this step both the sequence and the free tween have begun, which is the state the
    // cases below need.
    engine.Step();

    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // Created after the step and never advanced before the cases run, so refusals by this sequence
    // are due to the tween handed to it.
    Sequence other = Tw::NewSequence();
    const Case cases[] = {
        {"append after the start", [&] { seq.Append(Tw::MoveZ(t, 1, 1.0f)); }},
        {"interval after the start", [&] { seq.AppendInterval(1); }},
        {"a tween that has run", [&] { other.Append(running); }},
        {"a tween of another sequence", [&] { other.Append(mine); }},
        {"settings on a tween inside", [&] { mine.SetLoops(3); }},
        {"pausing a tween inside", [&] { mine.Pause(); }},
        {"a tween that has ended",
         [&] {
             Tween gone = Tw::Timer(1);
             gone.Kill();
             other.Append(gone);
         }},
        {"a sequence that has ended",
         [&] {
             Sequence ended = Tw::NewSequence();
             ended.Kill();
             ended.AppendInterval(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each action ties exactly one warning to one refused call.
        log.Clear();
        c.act();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    // Refused calls leave no trace in either timeline: no extra second in the first, nothing at
    // all in the second.
    EXPECT_EQ(seq.duration(), 1.0f);
    EXPECT_EQ(other.duration(), 0.0f);
    RunSeconds(1.0);
    // x comes from the sequence, which the refused loop and pause settings did not disturb, and y
    // from the running tween, which survived its refused append.
    EXPECT_EQ(t->position(), Vector3(1, 1, 1));  // the refused move ran on its own
}

TEST_F(TweenTest, ATweenLoopingForEverPlaysOnceInsideASequence) {
    Transform* t = Make();
    int completes = 0;
    // An endless step would leave the sequence without an end, so it is cut to a single play. For
    // Yoyo that is the outward half, which stops at scale 2.
    Tween pulse = Tw::Scale(t, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tw::NewSequence().Append(pulse).OnComplete([&] { ++completes; });
    // The warning comes while the sequence is being built, before any frame has run.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    RunSeconds(0.5);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completes, 1);
}
