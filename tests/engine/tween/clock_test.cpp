// The tween clock: timing, 0 s tweens, callbacks, killing, targets, time scale, loops and handles.
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

TEST_F(TweenTest, AOneSecondMoveArrivesInTheSixtiethFrameAndNotBefore) {
    Transform* t = Make();
    int completes = 0;
    // Linear over 60 frames of 1/60 s moves 0.1 units a frame: x is 3 after 30 frames and about
    // 5.9 after 59.
    Tween move = Tw::Move(t, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_EQ(move.duration(), 1.0f);
    engine.RunFrames(30);
    EXPECT_TRUE(Near(t->position(), {3, 0, 0}));
    EXPECT_NEAR(move.elapsed(), 0.5f, 1e-4f);
    engine.RunFrames(29);
    EXPECT_LT(t->position().x, 6.0f);
    EXPECT_EQ(completes, 0);
    engine.Step();
    // Compared exactly, because the last update must write the end value itself and not a sum of
    // steps with rounding errors.
    EXPECT_EQ(t->position(), Vector3(6, 0, 0));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(move.IsActive());
    engine.RunFrames(10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, AnUnnamedEaseIsOutQuad) {
    Transform* t = Make();
    Tw::Move(t, {4, 0, 0}, 1.0f);
    // A linear tween would be at 2 after this half second.
    engine.RunFrames(30);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);  // OutQuad(0.5) = 0.75
}

TEST_F(TweenTest, AZeroSecondTweenWritesAtOnceAndCompletesInTheNextPass) {
    Transform* t = Make();
    std::vector<std::string> events;
    // The factory writes the end value before OnStart and OnComplete are chained on, so the
    // callbacks have to wait for the next tween pass to be heard at all.
    Tw::Move(t, {1, 2, 3}, 0.0f).OnStart([&] { events.push_back("start"); }).OnComplete([&] {
        events.push_back("complete");
    });
    EXPECT_EQ(t->position(), Vector3(1, 2, 3));  // before the factory's caller gets its next line
    EXPECT_TRUE(events.empty());
    engine.Step();
    EXPECT_THAT(events, ElementsAre("start", "complete"));
}

TEST_F(TweenTest, AZeroSecondTweenStartedInUpdateCompletesInThatSameFrame) {
    Transform* t = Make();
    int completes = 0;
    int64_t completedIn = -1;
    int64_t startedIn = -1;
    // The hook's Update runs before the tween pass of its frame, so that pass can still finish
    // what the hook starts.
    auto* hook = t->gameObject()->AddComponent<UpdateHook>();
    hook->onUpdate = [&] {
        // Update runs every frame, but only the first one may start a tween.
        if (startedIn >= 0) return;
        startedIn = Time::frameCount;
        Tw::Scale(t, 0.0f, 0.0f).OnComplete([&] {
            ++completes;
            completedIn = Time::frameCount;
        });
        EXPECT_EQ(t->localScale(), Vector3(0, 0, 0));
    };
    engine.Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(completedIn, startedIn);
}

TEST_F(TweenTest, ZeroSecondTimersThatRestartThemselvesRunOncePerFrameInsteadOfHanging) {
    int fired = 0;
    std::function<void()> again = [&] {
        ++fired;
        // The new timer is made while a pass is running. It must wait for the next frame's pass;
        // if the current pass took it up, this chain would never end.
        Tw::Timer(0).OnComplete(again);
    };
    Tw::Timer(0).OnComplete(again);
    engine.RunFrames(5);
    EXPECT_EQ(fired, 5);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEndsThenOnStartFires) {
    Transform* t = Make();
    t->SetPosition({1, 0, 0});
    int64_t startFrame = -1;
    // The delay of 0.5 s covers 30 frames, so OnStart is due in frame 30 and not in the 29 before
    // it.
    Tween move = Tw::MoveX(t, 5, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        startFrame = Time::frameCount;
    });
    engine.RunFrames(29);
    EXPECT_EQ(startFrame, -1);
    t->SetPosition({2, 0, 0});  // moved by someone else during the delay: the tween starts from here
    engine.Step();
    EXPECT_EQ(startFrame, 30);
    // Time spent in the delay is not part of elapsed(), which begins at 0 when the delay ends.
    EXPECT_NEAR(move.elapsed(), 0.0f, 1e-5f);
    engine.RunFrames(30);
    // Halfway from 2 to 5. Had the start value been taken at creation, where x was 1, this would
    // be 3.
    EXPECT_NEAR(t->position().x, 3.5f, 1e-3f);
    EXPECT_EQ(move.delay(), 0.5f);
}

TEST_F(TweenTest, KillingATweenFromItsOwnOnUpdateStopsItThere) {
    // Killed mid-way, and in the very update that writes the end value.
    for (int killAt : {3, 60}) {
        SCOPED_TRACE(killAt);
        Transform* t = Make();
        int updates = 0;
        int completes = 0;
        int kills = 0;
        // Declared before it is assigned, so that the callback can capture the handle by reference
        // and kill its own tween.
        Tween move;
        // A capture large enough to live on the heap: freeing it while the callback runs would be caught.
        auto big = std::make_shared<std::vector<int>>(1000, 7);
        move = Tw::Move(t, {10, 0, 0}, 1.0f)
                   .SetEase(Ease::Linear)
                   .OnUpdate([&, big] {
                       ++updates;
                       if (updates == killAt) {
                           move.Kill();
                           // Reads the capture after Kill: the callback object has to stay alive
                           // until it returns, even though its tween has ended.
                           EXPECT_EQ((*big)[999], 7);
                       }
                   })
                   .OnComplete([&] { ++completes; })
                   .OnKill([&] { ++kills; });
        // Runs past the 60 frames of the move, so any later update or completion would show.
        engine.RunFrames(90);
        EXPECT_EQ(updates, killAt);
        // Holds for killAt 60 too: that update has already written the end value, yet a kill made
        // inside it still wins over completion.
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(move.IsActive());
        // 10 units over 60 frames: 0.5 when killed in the third update, 10 when killed in the
        // last.
        EXPECT_NEAR(t->position().x, 10.0f * static_cast<float>(killAt) / 60.0f, 1e-3f);  // its last write
        EXPECT_EQ(big.use_count(), 1);  // the tween's copy was released
    }
}

TEST_F(TweenTest, KillByHandleOrTargetNeverCompletesUnlessAsked) {
    struct Case {
        const char* name;
        // Gets both the handle and the target; each row uses the one it is about. Tw::Kill returns
        // the number of tweens it ended, which is 1 because the second tween has another target.
        std::function<void(Tween&, Transform*)> kill;
        bool completes;
    };
    const Case cases[] = {
        {"handle", [](Tween& tw, Transform*) { tw.Kill(); }, false},
        {"handle, completing", [](Tween& tw, Transform*) { tw.Kill(true); }, true},
        {"target", [](Tween&, Transform* t) { EXPECT_EQ(Tw::Kill(t), 1); }, false},
        {"target, completing", [](Tween&, Transform* t) { EXPECT_EQ(Tw::Kill(t, true), 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make();
        Transform* other = Make("other");
        int completes = 0;
        int kills = 0;
        Tween tw = Tw::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Tw::Move(other, {10, 0, 0}, 1.0f);
        engine.RunFrames(10);
        const float before = t->position().x;
        c.kill(tw, t);
        // 80 frames in all, well past the end of a 60-frame move, so a tween that survived would
        // have arrived.
        engine.RunFrames(70);
        EXPECT_EQ(completes, c.completes ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(tw.IsActive());
        // A completing kill writes the end value, a plain one leaves the object where it was.
        // OnKill fires once in both cases.
        EXPECT_EQ(t->position().x, c.completes ? 10.0f : before);
        EXPECT_EQ(other->position().x, 10.0f);  // another target's tween ran on
    }
}

TEST_F(TweenTest, ADelayedCallRunsUnlessItsHandleOrTargetIsKilled) {
    Transform* owner = Make("owner");
    Transform* stranger = Make("stranger");
    std::vector<std::string> calls;
    Tw::DelayedCall(0.5f, [&] { calls.push_back("untargeted"); });
    // A delayed call has no target of its own; SetTarget makes it reachable for Tw::Kill(target).
    Tw::DelayedCall(0.5f, [&] { calls.push_back("owner"); }).SetTarget(owner);
    Tween byHandle = Tw::DelayedCall(0.5f, [&] { calls.push_back("by handle"); });
    Tw::DelayedCall(0.5f, [&] { calls.push_back("killed owner"); }).SetTarget(stranger);
    engine.RunFrames(10);
    // Later events on the same objects (new tweens, other kills, switching off) cancel nothing.
    Tw::Move(owner, {1, 1, 1}, 0.1f);
    // Targets match by exact object: killing by the GameObject does not touch a call whose target
    // is its Transform.
    Tw::Kill(owner->gameObject());
    owner->gameObject()->SetActive(false);
    byHandle.Kill();
    EXPECT_EQ(Tw::Kill(stranger), 1);
    engine.RunFrames(30);
    // Both calls are due in frame 30 and run in the order in which they were made.
    EXPECT_THAT(calls, ElementsAre("untargeted", "owner"));
}

TEST_F(TweenTest, ADelayOfTheCurrentDeltaTimeFiresInTheNextFrame) {
    for (float scale : {1.0f, 0.5f}) {
        for (bool unscaled : {false, true}) {
            SCOPED_TRACE(testing::Message() << "time scale " << scale << (unscaled ? ", unscaled" : ""));
            Time::timeScale = scale;
            Transform* t = Make();
            auto* hook = t->gameObject()->AddComponent<UpdateHook>();
            int64_t madeIn = -1;
            int64_t firedIn = -1;
            hook->onUpdate = [&] {
                if (madeIn >= 0) return;
                madeIn = Time::frameCount;
                // The delay must come from the clock that drives the call: at scale 0.5 a frame is
                // 1/120 s scaled, but still 1/60 s unscaled.
                const float delay = unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
                Tw::DelayedCall(delay, [&] { firedIn = Time::frameCount; }).SetUnscaled(unscaled);
            };
            engine.RunFrames(4);
            ASSERT_GE(madeIn, 0);
            // The pass of the frame that made the call must not count its delta, or the call would
            // fire in that same frame.
            EXPECT_EQ(firedIn, madeIn + 1);
            // Destroy takes effect at the end of a frame, so the Step below clears the hook away
            // before the next combination.
            Object::Destroy(t->gameObject());
            engine.Step();
        }
    }
    // The time scale is static, so it is put back to keep other tests at normal speed.
    Time::timeScale = 1;
}

TEST_F(TweenTest, AtTimeScaleZeroScaledTweensFreezeAndUnscaledOnesGoOn) {
    Transform* scaled = Make("scaled");
    Transform* unscaled = Make("unscaled");
    int scaledCalls = 0;
    int realCalls = 0;
    Tw::MoveX(scaled, 1, 1.0f);
    Tw::MoveX(unscaled, 1, 1.0f).SetUnscaled();
    Tw::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tw::DelayedCall(0.5f, [&] { ++realCalls; }).SetUnscaled();
    Sequence realSeq = Tw::NewSequence().AppendInterval(0.25f).AppendCallback([&] { ++realCalls; });
    realSeq.SetUnscaled();
    engine.RunFrames(6);
    const float frozenAt = scaled->position().x;
    Time::timeScale = 0;
    engine.RunFrames(60);
    EXPECT_EQ(scaled->position().x, frozenAt);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaled->position().x, 1.0f);
    // One from the delayed call and one from the sequence, both on unscaled time.
    EXPECT_EQ(realCalls, 2);
    Time::timeScale = 1;
    // With the 6 frames from before the freeze this makes 66 scaled frames, enough for the 60 the
    // move needs.
    engine.RunFrames(60);
    EXPECT_EQ(scaled->position().x, 1.0f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, HalfTimeScaleTakesTwiceAsManyFrames) {
    Transform* t = Make();
    int completes = 0;
    Time::timeScale = 0.5f;
    Tw::MoveX(t, 1, 1.0f).OnComplete([&] { ++completes; });
    // At half scale each frame adds 1/120 s, so one second takes exactly 120 frames.
    engine.RunFrames(119);
    EXPECT_EQ(completes, 0);
    engine.Step();
    EXPECT_EQ(completes, 1);
    Time::timeScale = 1;
}

TEST_F(TweenTest, TweensOnInactiveObjectsKeepRunning) {
    Transform* parent = Make("parent");
    Transform* child = GameObject::Create("child", parent)->transform();
    // Switching off the parent makes the child inactive in the hierarchy without touching the
    // child's own flag.
    parent->gameObject()->SetActive(false);
    int completes = 0;
    Tw::LocalMove(child, {0, 3, 0}, 0.5f).OnComplete([&] { ++completes; });
    RunSeconds(0.5);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_EQ(child->localPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedStopsSilently) {
    GameObject* go = GameObject::Create("doomed");
    Ref<Transform> ref(go->transform());
    int updates = 0;
    int completes = 0;
    int kills = 0;
    Tween move = Tw::Move(go->transform(), {5, 0, 0}, 1.0f)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; })
                     .OnKill([&] { ++kills; });
    engine.RunFrames(5);
    Object::Destroy(go);
    engine.Step();  // destroyed at the end of this frame; the tween still wrote in it
    EXPECT_FALSE(ref);
    // Taken after the frame that destroys the object, because the tween may still update during
    // it.
    const int updatesWhenDestroyed = updates;
    engine.RunFrames(120);
    EXPECT_EQ(updates, updatesWhenDestroyed);
    EXPECT_EQ(completes, 0);
    // Losing the target is not a kill: neither OnComplete nor OnKill runs, so callbacks cannot
    // rely on them for clean-up in this case.
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, ATweenStartedFromAnotherOnCompleteRuns) {
    Transform* t = Make();
    int secondCompletes = 0;
    Tw::MoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tw::MoveX(t, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++secondCompletes; });
    });
    RunSeconds(0.5);
    EXPECT_EQ(t->position().x, 1.0f);
    RunSeconds(0.25);
    // Exactly halfway from 1 to 3 after 15 frames. The follow-up started inside a pass, and
    // gaining or losing one frame would shift x by about 0.07.
    EXPECT_NEAR(t->position().x, 2.0f, 1e-3f);
    RunSeconds(0.25);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(secondCompletes, 1);
}

TEST_F(TweenTest, TwoTweensOnOneTargetBothRunAndTheNewestWritesLast) {
    float x = 0;
    int completes = 0;
    Tween older = Tw::Value(0.0f, 10.0f, 1.0f, [&](float v) { x = v; }).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
    });
    Tw::Value(0.0f, -10.0f, 2.0f, [&](float v) { x = v; }).SetEase(Ease::Linear).OnComplete([&] {
        ++completes;
    });
    engine.RunFrames(30);
    // The newer tween is a quarter through its 2 s, at -2.5; the older one wrote 5 earlier in the
    // same pass.
    EXPECT_NEAR(x, -2.5f, 1e-3f);
    EXPECT_TRUE(older.IsPlaying());
    RunSeconds(0.5);
    EXPECT_EQ(completes, 1);  // the older one completed; its end value was overwritten in the same pass
    EXPECT_NEAR(x, -5.0f, 1e-3f);
    RunSeconds(1.0);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(x, -10.0f);

    // On a transform the newer move starts from what the older one wrote in the same pass.
    Transform* t = Make();
    Tw::MoveX(t, 10, 1.0f);
    Tween newer = Tw::MoveX(t, -10, 1.0f);
    RunSeconds(0.5);
    EXPECT_LT(t->position().x, 0.0f);
    RunSeconds(0.5);
    EXPECT_EQ(t->position().x, -10.0f);
    EXPECT_FALSE(newer.IsActive());
}

TEST_F(TweenTest, LoopTypesRepeatReturnOrAccumulate) {
    struct Case {
        LoopType type;
        int loops;
        float at025, at125, at225;  // values a quarter into the first three plays
        float last;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 0.25f, 0.25f, 1.0f},
        {LoopType::Yoyo, 3, 0.25f, 0.75f, 0.25f, 1.0f},
        {LoopType::Yoyo, 4, 0.25f, 0.75f, 0.25f, 0.0f},
        {LoopType::Incremental, 3, 0.25f, 1.25f, 2.25f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        float value = -1;
        int completes = 0;
        Tw::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completes; });
        RunSeconds(0.25);
        EXPECT_NEAR(value, c.at025, 1e-3f);
        // 1.25 s in total, a quarter into the second play: Restart is at 0.25 again, Yoyo runs
        // backwards at 0.75, and Incremental adds the finished play to give 1.25.
        RunSeconds(1.0);
        EXPECT_NEAR(value, c.at125, 1e-3f);
        RunSeconds(1.0);
        EXPECT_NEAR(value, c.at225, 1e-3f);
        // Runs up to the exact end, such as 0.75 s more for three loops.
        RunSeconds(c.loops - 2.25);
        // An even number of Yoyo plays ends back at the start value 0, an odd one at 1; three
        // Incremental plays add up to 3.
        EXPECT_EQ(value, c.last);
        // OnComplete fires once for the whole tween, not once per loop.
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, ATweenLoopingForEverNeverCompletesOrEndsByItself) {
    Transform* t = Make();
    int completes = 0;
    Tween breathe = Tw::Scale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // At 0.5 s a play this is 201.5 plays, so the tween is halfway through a backward one.
    RunSeconds(100.75);
    EXPECT_TRUE(breathe.IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_GT(t->localScale().x, 1.0f);
    breathe.Complete();  // ends the current (backward) play
    EXPECT_EQ(completes, 1);
    // The end of a backward play is the start value, so the scale returns to 1 and not to 1.2.
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(breathe.IsActive());
}

TEST_F(TweenTest, PausedTweensHoldTheirPlaceUntilPlayed) {
    Transform* t = Make();
    Tween move = Tw::MoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    engine.RunFrames(15);
    move.Pause();
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    // IsTweening looks for playing tweens, so a paused one does not count although its handle is
    // still active.
    EXPECT_FALSE(Tw::IsTweening(t));
    engine.RunFrames(60);
    EXPECT_NEAR(t->position().x, 0.25f, 1e-3f);
    move.Play();
    EXPECT_TRUE(Tw::IsTweening(t));
    engine.RunFrames(15);
    // 15 frames before the pause and 15 after it make 0.5; the 60 paused frames add nothing.
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    Transform* t = Make();
    int completes = 0;
    Tween move = Tw::Move(t, {2, 2, 2}, 5.0f).SetDelay(1.0f).OnComplete([&] { ++completes; });
    engine.RunFrames(3);
    // Called while the 1 s delay is still running: the rest of the delay is skipped too. The
    // second call meets an ended tween and does nothing.
    move.Complete();
    move.Complete();
    EXPECT_EQ(t->position(), Vector3(2, 2, 2));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, AKeptTweenRestartsFromItsStartValue) {
    float alpha = 0.2f;
    int completes = 0;
    // The getter supplies the start value, 0.2, for the tween to 1.
    Tween fade = Tw::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.25f)
                     .SetKeepAfterComplete()
                     .OnComplete([&] { ++completes; });
    RunSeconds(0.5);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(completes, 1);
    // A kept tween has stopped, but its handle stays valid until Kill, which is what makes Restart
    // possible.
    EXPECT_TRUE(fade.IsActive());
    EXPECT_FALSE(fade.IsPlaying());
    fade.Restart();
    // Restart writes the remembered start value at once. Calling the getter again would have given
    // 1, the value alpha holds by now.
    EXPECT_EQ(alpha, 0.2f);
    EXPECT_TRUE(fade.IsPlaying());
    RunSeconds(0.25);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(completes, 2);
    fade.Kill();
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, AnEndedTweensHandleIsInert) {
    Transform* t = Make();
    Tween move = Tw::MoveX(t, 1, 0.1f);
    RunSeconds(0.2);
    ASSERT_FALSE(move.IsActive());
    // Slots are reused: the new tween must not answer to the old handle.
    Tween next = Tw::MoveX(t, -1, 1.0f);
    engine.Step();
    move.Kill();
    // Setters on a dead handle can still be chained but change nothing, and the queries below read
    // 0.
    move.SetDelay(3).SetLoops(5).Pause();
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(move.elapsed(), 0.0f);
    EXPECT_EQ(move.duration(), 0.0f);
    EXPECT_FALSE(Tween().IsActive());
}

// A plain TEST, because the fixture would hold an engine of its own for the whole test and this
// one needs two engines in turn.
TEST(TweenEngines, AHandleFromAnEngineThatIsGoneStaysInert) {
    Tween old;
    {
        Engine first;
        old = Tw::Timer(5);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    Engine second;
    Tween fresh = Tw::Timer(5);  // same slot and generation in a new pool
    EXPECT_TRUE(fresh.IsActive());
    // Slot and generation are the same in both pools, so a handle has to tell the engines apart by
    // something more.
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, BadValuesLogOneWarningAndFallBack) {
    struct Case {
        const char* name;
        std::function<Tween()> make;
        // The values the tween must report after the fallback: a bad duration or delay becomes 0,
        // while the good one beside it is kept.
        float duration, delay;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"negative duration", [] { return Tw::Timer(-1); }, 0, 0},
        {"NaN duration", [&] { return Tw::Timer(nan); }, 0, 0},
        {"negative delay", [] { return Tw::Timer(1).SetDelay(-2); }, 1, 0},
        {"NaN delay", [&] { return Tw::Timer(1).SetDelay(nan); }, 1, 0},
        {"null transform",
         [] {
             return Tw::Move(nullptr, {1, 1, 1}, 1);
         },
         0, 0},
        {"relative timer", [] { return Tw::Timer(1).SetRelative(); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the count so that each case has to log exactly one warning of its own.
        log.Clear();
        Tween tw = c.make();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(tw.duration(), c.duration);
        EXPECT_EQ(tw.delay(), c.delay);
        tw.Kill();
    }
    // Runs passes after the kills to show that the rejected values left nothing behind that breaks
    // the update.
    engine.RunFrames(2);
}
