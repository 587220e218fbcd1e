// Transform tweens: moves, rotations, scales, punches, shakes, jumps and paths.
#include "tests/engine/tween/TweenFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Runs transform tweens through the engine and compares the resulting pose with values worked out
// by hand. A test usually builds a tween on a fresh object, advances by a fraction of its length,
// checks the pose, then runs to the end and checks the landing. Where a midpoint is compared the
// ease is set to linear, so that time and distance stay in proportion. Landings are mostly
// compared exactly, with a tolerance where matrices or rotations bring in rounding.
TEST_F(TweenTest, MovesAndScalesReachTheirValueAndPassTheMiddle) {
    struct Case {
        const char* name;
        std::function<Tween(Transform*)> make;
        // Reads the value in the space the tween works in, so the middle and end of a row are
        // world, local or scale values accordingly.
        std::function<Vector3(Transform*)> read;
        Vector3 middle, end;
    };
    auto world = [](Transform* t) { return t->position(); };
    auto local = [](Transform* t) { return t->localPosition(); };
    auto scale = [](Transform* t) { return t->localScale(); };
    // Every object starts at local (1, 1, 1), scale 1, under a parent at (10, 0, 0).
    const Case cases[] = {
        {"Move",
         [](Transform* t) {
             // The world start is (11, 1, 1), the parent's 10 plus local 1, so halfway to (12, 3,
             // 5) is (11.5, 2, 3).
             return Tw::Move(t, {12, 3, 5}, 1);
         },
         world,
         {11.5f, 2, 3},
         {12, 3, 5}},
        {"MoveX", [](Transform* t) { return Tw::MoveX(t, 13, 1); }, world, {12, 1, 1}, {13, 1, 1}},
        {"MoveY", [](Transform* t) { return Tw::MoveY(t, -1, 1); }, world, {11, 0, 1}, {11, -1, 1}},
        {"MoveZ", [](Transform* t) { return Tw::MoveZ(t, 3, 1); }, world, {11, 1, 2}, {11, 1, 3}},
        {"LocalMove",
         [](Transform* t) {
             return Tw::LocalMove(t, {3, 3, 3}, 1);
         },
         local,
         {2, 2, 2},
         {3, 3, 3}},
        {"LocalMoveX", [](Transform* t) { return Tw::LocalMoveX(t, 0, 1); }, local, {0.5f, 1, 1}, {0, 1, 1}},
        {"LocalMoveY", [](Transform* t) { return Tw::LocalMoveY(t, 2, 1); }, local, {1, 1.5f, 1}, {1, 2, 1}},
        {"LocalMoveZ", [](Transform* t) { return Tw::LocalMoveZ(t, -1, 1); }, local, {1, 1, 0}, {1, 1, -1}},
        {"MoveBy",
         [](Transform* t) {
             // The offset is added to the world start: 11 + 2 = 13 and 1 - 2 = -1, with y left
             // alone.
             return Tw::MoveBy(t, {2, 0, -2}, 1);
         },
         world,
         {12, 1, 0},
         {13, 1, -1}},
        {"Move relative",
         [](Transform* t) {
             // SetRelative turns the target into an offset, so y ends at 1 + 4 = 5 and x and z
             // stay where they were.
             return Tw::Move(t, {0, 4, 0}, 1).SetRelative();
         },
         world,
         {11, 3, 1},
         {11, 5, 1}},
        {"Scale",
         [](Transform* t) {
             // A target of 0 is a legal scale and must be reached like any other value.
             return Tw::Scale(t, {2, 3, 0}, 1);
         },
         scale,
         {1.5f, 2, 0.5f},
         {2, 3, 0}},
        {"Scale uniform",
         [](Transform* t) { return Tw::Scale(t, 0.0f, 1); },
         scale,
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
        {"ScaleX", [](Transform* t) { return Tw::ScaleX(t, 0, 1); }, scale, {0.5f, 1, 1}, {0, 1, 1}},
        {"ScaleY", [](Transform* t) { return Tw::ScaleY(t, 3, 1); }, scale, {1, 2, 1}, {1, 3, 1}},
        {"ScaleZ", [](Transform* t) { return Tw::ScaleZ(t, 2, 1); }, scale, {1, 1, 1.5f}, {1, 1, 2}},
    };
    Transform* parent = Make("parent");
    // The offset makes world and local x differ by 10, so a tween that reads or writes the wrong
    // space misses its row.
    parent->SetPosition({10, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, since the earlier ones keep the pose their tween left behind.
        Transform* t = GameObject::Create(c.name, parent)->transform();
        t->SetLocalPosition({1, 1, 1});
        int completes = 0;
        c.make(t).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        RunSeconds(0.5);
        EXPECT_TRUE(Near(c.read(t), c.middle));
        RunSeconds(0.5);
        EXPECT_TRUE(Near(c.read(t), c.end, 1e-5f));  // world values pass through the parent's matrix
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, SingleAxisMovesOnOneObjectLeaveEachOthersAxes) {
    Transform* t = Make();
    // Three tweens of different lengths write to one position at the same time. Each may change
    // just its own axis; one that wrote back a whole position saved at its start would undo the
    // others. The object has no parent, so local z is also world z.
    Tw::MoveX(t, 4, 1.0f);
    Tw::MoveY(t, 2, 0.5f);
    Tw::LocalMoveZ(t, -3, 0.75f);
    RunSeconds(1.0);
    EXPECT_EQ(t->position(), Vector3(4, 2, -3));
}

TEST_F(TweenTest, AnIncrementalMoveAddsTheSameStepEachPlay) {
    Transform* t = Make();
    t->SetPosition({1, 0, 0});
    // Each play adds 2 to where the last one ended. After 0.75 seconds that is one and a half
    // plays, 1 + 2 + 1 = 4, and after three plays 1 + 3 * 2 = 7.
    Tw::MoveBy(t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    RunSeconds(0.75);
    EXPECT_TRUE(Near(t->position(), {4, 0, 0}));
    RunSeconds(0.75);
    EXPECT_EQ(t->position(), Vector3(7, 0, 0));
}

TEST_F(TweenTest, RotationsTakeTheShortestTurnToTheirTarget) {
    Transform* t = Make();
    t->SetEulerAngles({0, 350, 0});
    // From 350 to 10 is a turn of 20 degrees through 0. Interpolating the plain numbers would pass
    // 180 at the halfway point.
    Tw::Rotate(t, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_TRUE(SameRotation(t->rotation(), Quat::identity));  // through 0, not round by 180
    RunSeconds(0.5);
    EXPECT_TRUE(SameRotation(t->rotation(), Quat::Euler(0, 10, 0)));

    // Local, to a quaternion, under a turned parent.
    Transform* parent = Make("parent");
    // The turned parent makes local and world rotation differ, so writing the target as a world
    // rotation would fail the check.
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = GameObject::Create("child", parent)->transform();
    const Quaternion target = Quat::Euler(30, 0, 45);
    Tw::LocalRotate(child, target, 0.5f);
    RunSeconds(0.5);
    EXPECT_TRUE(SameRotation(child->localRotation(), target));
}

TEST_F(TweenTest, TurningByAnAngleGoesTheFullWayPastOneTurn) {
    struct Case {
        const char* name;
        std::function<Tween(Transform*)> make;
        Quaternion quarter, half, end;
    };
    // The angle is followed in full instead of being reduced to an end pose. 432 degrees gives 108
    // at a quarter and 216 at half, and ends at 432 - 360 = 72. With -720 the start and end poses
    // are equal, so the quarter check is what proves that the object turned at all.
    const Case cases[] = {
        {"432 about Y", [](Transform* t) { return Tw::RotateByY(t, 432, 1); }, Quat::Euler(0, 108, 0),
         Quat::Euler(0, 216, 0), Quat::Euler(0, 72, 0)},
        {"-720 about Y", [](Transform* t) { return Tw::RotateByY(t, -720, 1); }, Quat::Euler(0, -180, 0),
         Quat::identity, Quat::identity},
        {"180 about X", [](Transform* t) { return Tw::RotateBy(t, Vec3::right, 180, 1); },
         Quat::Euler(45, 0, 0), Quat::Euler(90, 0, 0), Quat::Euler(180, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make(c.name);
        c.make(t).SetEase(Ease::Linear);
        RunSeconds(0.25);
        EXPECT_TRUE(SameRotation(t->rotation(), c.quarter));
        RunSeconds(0.25);
        EXPECT_TRUE(SameRotation(t->rotation(), c.half));
        RunSeconds(0.5);
        EXPECT_TRUE(SameRotation(t->rotation(), c.end));
    }
}

TEST_F(TweenTest, ALinearEulerSwingOfHalfATurnGoesThroughTheNumbersBetween) {
    Transform* pivot = Make();
    // x and y get values other than zero so that the test notices if the z swing disturbs them.
    pivot->SetLocalEulerAngles({20, 30, -90});
    // Half a turn has no shorter side, so a quaternion blend could go either way. Blending the z
    // number itself fixes the direction: -90 to 90 in one second is 45 degrees per quarter second,
    // and Yoyo then retraces the same numbers.
    Tw::LocalRotateZLinear(pivot, 90, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    const float expected[] = {-45, 0, 45, 90, 45, 0, -45, -90};  // every quarter second
    for (float z : expected) {
        RunSeconds(0.25);
        EXPECT_TRUE(SameRotation(pivot->localRotation(), Quat::Euler(20, 30, z))) << "z " << z;
    }

    // With an explicit start the current angle does not matter.
    Transform* other = Make("other");
    // The numbers run from 170 down to -170 and meet 0 halfway. The short way round would pass 180
    // instead.
    Tw::LocalRotateZLinear(other, 170, -170, 1.0f).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_TRUE(SameRotation(other->localRotation(), Quat::identity));
}

TEST_F(TweenTest, LookAtTweensTurnToFaceAPoint) {
    Transform* full = Make("full");
    // The target is as high as it is far away, so this object has to pitch up by 45 degrees.
    Tw::LookAt(full, {10, 10, 0}, 1.0f);
    Transform* flat = Make("flat");
    flat->SetEulerAngles({0, 180, 0});
    // The target's height of 5 is ignored: the object turns about the vertical axis, ends facing
    // +x and keeps its up vector.
    Tw::LookAtHorizontal(flat, {10, 5, 0}, 1.0f).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_TRUE(Near(flat->forward(), Vec3::Normalized({1, 0, -1})));  // halfway from -z to +x the short way
    RunSeconds(0.5);
    EXPECT_TRUE(Near(full->forward(), Vec3::Normalized({1, 1, 0})));
    EXPECT_TRUE(Near(flat->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(flat->up(), {0, 1, 0}));

    Transform* camera = Make("camera");
    const Vector3 focus{0, 0, 20};
    // The direction is checked at every update against the position of that moment, so the
    // rotation must be worked out from the position just moved to. Using the previous frame's
    // position would leave it lagging behind.
    Tw::MoveLookingAt(camera, {10, 5, 10}, focus, 1.0f).OnUpdate([&] {
        EXPECT_TRUE(Near(camera->forward(), Vec3::Normalized(focus - camera->position())));
    });
    RunSeconds(1.0);
    EXPECT_EQ(camera->position(), Vector3(10, 5, 10));
}

TEST_F(TweenTest, PunchesSwingOutAndEndExactlyAtTheStart) {
    struct Case {
        int vibrato;
        float elasticity;
        bool dipsBelowStart;
    };
    // Dipping below the start takes both swings and elasticity: with either at 0 the value stays
    // on the punched side.
    const Case cases[] = {{0, 0, false}, {0, 1, false}, {10, 0, false}, {10, 1, true}, {4, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << ", elasticity " << c.elasticity);
        Transform* t = Make();
        t->SetLocalScale({2, 2, 2});
        t->SetLocalPosition({0, 1, 0});
        // Scale and position are punched together on one object, and neither may disturb the
        // other.
        Tw::PunchScale(t, {1, 1, 1}, 1.0f, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        Tw::PunchPosition(t, {0, 3, 0}, 1.0f, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        // The extremes begin at the resting values, so a punch that never dips leaves the lowest
        // at exactly 2.
        float lowest = 2, highest = 2;
        float highestY = 1;
        for (int i = 0; i < 60; ++i) {
            engine.Step();
            lowest = std::min(lowest, t->localScale().x);
            highest = std::max(highest, t->localScale().x);
            highestY = std::max(highestY, t->localPosition().y);
        }
        EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
        EXPECT_EQ(t->localPosition(), Vector3(0, 1, 0));
        // The resting 2 plus a punch of 1. Frames may fall on either side of the true peak, hence
        // the tolerance; the position punch below is three times as large and is allowed three
        // times the error.
        EXPECT_NEAR(highest, 3.0f, 0.02f);  // the first swing is the full punch
        EXPECT_NEAR(highestY, 4.0f, 0.06f);
        EXPECT_EQ(lowest < 2.0f - 1e-3f, c.dipsBelowStart);
    }
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthFadeAndEndAtTheStart) {
    Transform* t = Make();
    t->SetLocalPosition({2, 2, 2});
    t->SetLocalEulerAngles({0, 45, 0});
    const Quaternion startRotation = t->localRotation();
    // The strength applies per axis, so the 0 for z has to keep that axis exactly still.
    Tw::ShakePosition(t, 1.0f, {1, 0.5f, 0}, 25, 90, true).SetEase(Ease::Linear);
    Tw::ShakeRotation(t, 1.0f, {0, 0, 30}, 10, 90, true).SetEase(Ease::Linear);
    float firstHalf = 0, lastTenth = 0, turned = 0;
    for (int i = 1; i <= 60; ++i) {
        engine.Step();
        const Vector3 offset = t->localPosition() - Vector3(2, 2, 2);
        EXPECT_LE(std::abs(offset.x), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
        EXPECT_EQ(offset.z, 0.0f);
        if (i <= 30) firstHalf = std::max(firstHalf, Vec3::Magnitude(offset));
        // Frames 55 to 60, the last tenth of the shake.
        if (i > 54) lastTenth = std::max(lastTenth, Vec3::Magnitude(offset));
        turned = std::max(turned, Quat::Angle(t->localRotation(), startRotation));
    }
    // The bounds above would also hold for an object that never moved, so this asks for a visible
    // shake.
    EXPECT_GT(firstHalf, 0.3f);
    // The offsets depend on the random sequence, so the fade is tested as a ratio between the two
    // peaks and not against fixed values.
    EXPECT_LT(lastTenth, firstHalf * 0.35f);
    EXPECT_GT(turned, 5.0f);
    EXPECT_EQ(t->localPosition(), Vector3(2, 2, 2));
    EXPECT_TRUE(SameRotation(t->localRotation(), startRotation));
}

TEST(TweenShake, TheSameSeedShakesTheSameWay) {
    auto path = [](uint64_t seed) {
        // Each run has its own engine, which is gone when the lambda returns, so no random state
        // carries over from one path to the next.
        Engine engine(EngineConfig{.seed = seed});
        Transform* t = GameObject::Create("camera")->transform();
        Tw::ShakePosition(t, 0.5f, {1, 1, 1}, 25);
        std::vector<float> xs;
        for (int i = 0; i < 30; ++i) {
            engine.Step();
            xs.push_back(t->localPosition().x);
        }
        return xs;
    };
    // Whole lists of floats are compared exactly; the same seed must give identical values in all
    // 30 frames.
    EXPECT_EQ(path(5), path(5));
    EXPECT_NE(path(5), path(6));
}

TEST_F(TweenTest, JumpsArcOverTheLineAndLandOnTheTarget) {
    struct Case {
        int jumps;
        float delay;
        Vector3 to;
        Vector3 atQuarter, atHalf;
    };
    // The arc adds 4 * height * p * (1 - p) to the straight line, with p the progress within one
    // jump. For height 2 that is 1.5 at a quarter and 2 at half. With two jumps a quarter of the
    // time is the top of the first and half is the landing between them. In the last row the line
    // itself rises to 1, giving 0.25 + 1.5 = 1.75 and 0.5 + 2 = 2.5.
    const Case cases[] = {
        {1, 0, {4, 0, 0}, {1, 1.5f, 0}, {2, 2, 0}},
        {2, 0, {4, 0, 0}, {1, 2, 0}, {2, 0, 0}},
        {1, 0.5f, {4, 1, 0}, {1, 1.75f, 0}, {2, 2.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps, delay " << c.delay);
        Transform* t = Make();
        int64_t startedIn = -1, landedIn = -1;
        // The next frame is the first that can advance the tween.
        const int64_t first = Time::frameCount + 1;
        Tw::Jump(t, c.to, 2.0f, c.jumps, 1.0f)
            .SetEase(Ease::Linear)
            .SetDelay(c.delay)
            .OnStart([&] { startedIn = Time::frameCount; })
            .OnComplete([&] { landedIn = Time::frameCount; });
        RunSeconds(c.delay);
        EXPECT_TRUE(Near(t->position(), {0, 0, 0}, 1e-5f));
        RunSeconds(0.25);
        EXPECT_TRUE(Near(t->position(), c.atQuarter));
        RunSeconds(0.25);
        EXPECT_TRUE(Near(t->position(), c.atHalf));
        RunSeconds(0.5);
        EXPECT_EQ(t->position(), c.to);
        // Rounded and not truncated, so that a product just under a whole number does not lose a
        // frame.
        const int64_t delayFrames = std::llround(c.delay * 60);
        // A delay of 0.5 seconds takes 30 frames and the tween starts in the 30th, first + 29.
        // Without a delay the max keeps the result at the first frame and not the one before it.
        EXPECT_EQ(startedIn, first + std::max<int64_t>(0, delayFrames - 1));
        // The jump takes 60 frames, the last of which is 59 after its first.
        EXPECT_EQ(landedIn, first + delayFrames + 59);
    }
}

TEST_F(TweenTest, ALocalJumpJoinedWithAFlipEndsInItsOwnPlace) {
    Transform* table = Make("table");
    // Away from the origin, so a jump that took the local target for a world position would land
    // elsewhere.
    table->SetPosition({5, 0, 5});
    Transform* card = GameObject::Create("card", table)->transform();
    card->SetLocalPosition({1, 0, 0});
    float highest = 0;
    Tw::NewSequence()
        .Append(Tw::LocalJump(card, card->localPosition(), 0.5f, 1, 0.4f).OnUpdate([&] {
            highest = std::max(highest, card->localPosition().y);
        }))
        .Join(Tw::LocalRotate(card, Vector3(0, 0, 180), 0.4f));
    // Runs 0.1 seconds past the end, so the check also shows that the pose holds once the sequence
    // is over.
    RunSeconds(0.5);
    EXPECT_EQ(card->localPosition(), Vector3(1, 0, 0));
    EXPECT_TRUE(SameRotation(card->localRotation(), Quat::Euler(0, 0, 180)));
    EXPECT_NEAR(highest, 0.5f, 0.01f);
}

TEST_F(TweenTest, APathRunsItsStraightSegmentsAtConstantSpeed) {
    Transform* t = Make();
    // The path begins at the object's current position, so its length is 3 + 4 = 7. Time is shared
    // out by length: the corner comes at 3/7 of the second, between frames 25 and 26. Equal time
    // per segment would put it at frame 30.
    Tw::Path(t, {{3, 0, 0}, {3, 4, 0}}, 1.0f).SetEase(Ease::Linear);
    for (int i = 1; i <= 60; ++i) {
        engine.Step();
        const Vector3 p = t->position();
        const float along = 7.0f * static_cast<float>(i) / 60.0f;  // 3 along x, then 4 along y
        EXPECT_NEAR(p.x + p.y, along, 1e-3f) << "frame " << i;
        EXPECT_NEAR(p.x, std::min(along, 3.0f), 1e-3f);
    }
    EXPECT_EQ(t->position(), Vector3(3, 4, 0));
    // Following a path does not turn the object.
    EXPECT_TRUE(SameRotation(t->rotation(), Quat::identity));

    Transform* relative = Make("relative");
    relative->SetPosition({1, 1, 1});
    // The points are offsets from the start and do not build on one another: (1, 1, 1) + (2, 2, 0)
    // = (3, 3, 1). Adding them up in turn would end at y = 5.
    Tw::Path(relative, {{0, 2, 0}, {2, 2, 0}}, 0.5f).SetRelative();
    RunSeconds(0.5);
    EXPECT_EQ(relative->position(), Vector3(3, 3, 1));

    Transform* nowhere = Make("nowhere");
    nowhere->SetPosition({1, 2, 3});
    log.Clear();
    int completes = 0;
    // A path without points warns when it is built but remains a working tween: it leaves the
    // object in place and still completes, so code waiting for the callback is not left hanging.
    Tw::Path(nowhere, {}, 0.5f).OnComplete([&] { ++completes; });
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    RunSeconds(0.5);
    EXPECT_EQ(nowhere->position(), Vector3(1, 2, 3));
    EXPECT_EQ(completes, 1);
}
