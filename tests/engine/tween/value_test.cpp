// Value and setter tweens, virtual floats and timers, and tweening things that are not transforms.
#include "tests/engine/tween/TweenFixture.h"

#include <cmath>
#include <vector>

namespace {

/// Stands in for a UI slider, a light or a material owner: a component holding a value.
class Dial : public Component {
public:
    float value = 0;
    Color tint = Color::White();
};

// Interpolated colours are compared channel by channel within 1e-4, alpha included, because
// halfway values carry rounding. End values are compared with EXPECT_EQ instead.
bool SameColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

}  // namespace

TEST_F(TweenTest, ValueTweensHandEveryStepToTheirCallback) {
    float f = -1;
    Vector3 v{};
    Color c{};
    Quaternion q{};
    Tw::Value(2.0f, 4.0f, 1.0f, [&](float x) { f = x; }).SetEase(Ease::Linear);
    Tw::Value(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.0f, [&](Vector3 x) { v = x; }).SetEase(Ease::Linear);
    // Black is opaque and the target is transparent, so alpha runs from 1 down to 0 while the
    // other channels rise. At the halfway point all four channels meet at 0.5.
    Tw::Value(Color::Black(), Color::White().WithAlpha(0), 1.0f, [&](Color x) {
        c = x;
    }).SetEase(Ease::Linear);
    Tw::Value(Quat::identity, Quat::Euler(0, 90, 0), 1.0f, [&](Quaternion x) {
        q = x;
    }).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_NEAR(f, 3.0f, 1e-3f);
    EXPECT_TRUE(Near(v, {1, 2, 3}));
    EXPECT_TRUE(SameColor(c, {0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(SameRotation(q, Quat::Euler(0, 45, 0)));
    RunSeconds(0.5);
    // The last step has to hand over the target itself, so the end is compared exactly. A result
    // built from summed steps could miss it by a rounding error.
    EXPECT_EQ(f, 4.0f);
    EXPECT_EQ(v, Vector3(2, 4, 6));
    EXPECT_EQ(c, Color::White().WithAlpha(0));
    EXPECT_TRUE(SameRotation(q, Quat::Euler(0, 90, 0)));
}

TEST_F(TweenTest, ACountUpReportsEveryFrameAndEndsOnTheWholeValue) {
    std::vector<int> shown;
    Tw::Value(0.0f, 50.0f, 1.0f, [&](float x) { shown.push_back(Mathf::RoundToInt(x)); });
    RunSeconds(1.5);
    // One second is 60 frames and each gives one call. The remaining 30 frames of the run must add
    // none, so a finished tween stays silent.
    ASSERT_EQ(shown.size(), 60u);
    // Sixty frames share 50 whole numbers, so some values repeat after rounding. is_sorted accepts
    // repeats and fails only if the count goes backwards.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 50);
}

TEST_F(TweenTest, SetterTweensReadTheirStartWhenTheyStart) {
    float level = 1;
    Tw::To<float>([&] { return level; }, [&](float x) { level = x; }, 3.0f, 1.0f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    RunSeconds(0.25);
    level = 2;  // changed before the delay ended: the tween goes from here
    RunSeconds(0.75);
    // One second has passed: half a second of delay and half of the tween. From 2 towards 3 that
    // gives 2.5, whereas a start read at creation would give 2, halfway from 1 to 3.
    EXPECT_NEAR(level, 2.5f, 1e-3f);
    RunSeconds(0.5);
    EXPECT_EQ(level, 3.0f);

    Vector3 offset{1, 1, 1};
    // A relative tween adds its target to the start value, so (1, 1, 1) plus (0, 2, 0) ends at (1,
    // 3, 1).
    Tw::To<Vector3>([&] { return offset; }, [&](Vector3 x) { offset = x; }, Vector3(0, 2, 0), 0.5f)
        .SetRelative();
    Color tint = Color::Red();
    Tw::To<Color>([&] { return tint; }, [&](Color x) { tint = x; }, Color::Green(), 0.5f);
    Quaternion turn = Quat::identity;
    Tw::To<Quaternion>([&] { return turn; }, [&](Quaternion x) { turn = x; }, Quat::Euler(90, 0, 0), 0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(offset, Vector3(1, 3, 1));
    EXPECT_EQ(tint, Color::Green());
    EXPECT_TRUE(SameRotation(turn, Quat::Euler(90, 0, 0)));
}

TEST_F(TweenTest, ASetterTweenTargetingItsOwnerIsKilledWithItAndStopsWhenItIsDestroyed) {
    GameObject* go = GameObject::Create("slider");
    Dial* dial = go->AddComponent<Dial>();
    int writes = 0;
    // SetTarget ties each tween to the component, which is how Kill and IsTweening find it by
    // pointer. The setter counts its calls so that the test can later prove it has stopped.
    auto slide = [&](float to) {
        return Tw::To<float>([dial] { return dial->value; },
                             [dial, &writes](float x) {
                                 ++writes;
                                 dial->value = x;
                             },
                             to, 1.0f)
            .SetTarget(dial);
    };
    Tween first = slide(1.0f);
    Tween tint =
        Tw::Value(Color::White(), Color::Red(), 1.0f, [dial](Color c) { dial->tint = c; }).SetTarget(dial);
    EXPECT_TRUE(Tw::IsTweening(dial));
    engine.RunFrames(10);
    // Kill returns how many tweens it ended, here the float and the colour tween that share the
    // target.
    EXPECT_EQ(Tw::Kill(dial), 2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(tint.IsActive());
    EXPECT_FALSE(Tw::IsTweening(dial));
    const float heldAt = dial->value;
    engine.RunFrames(10);
    EXPECT_EQ(dial->value, heldAt);

    Tween second = slide(0.0f);
    engine.RunFrames(5);
    Object::Destroy(go);
    engine.Step();
    // The count is taken after the step that carries out the destruction, so a write during that
    // one frame is allowed but none after it.
    const int writesBeforeGone = writes;
    engine.RunFrames(60);  // the setter holds a dangling pointer now: it must never run again
    EXPECT_EQ(writes, writesBeforeGone);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, VirtualFloatsAndTimersCompleteAfterTheirLength) {
    for (float length : {0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(length);
        int virtualDone = 0, timerDone = 0;
        const int64_t start = Time::frameCount;
        int64_t doneIn = -1;
        Tw::VirtualFloat(length).OnComplete([&] {
            ++virtualDone;
            doneIn = Time::frameCount;
        });
        Tw::Timer(length).OnComplete([&] { ++timerDone; });
        // The extra half second gives a callback that fires twice the time to show itself.
        RunSeconds(length + 0.5);
        EXPECT_EQ(virtualDone, 1);
        EXPECT_EQ(timerDone, 1);
        // Lengths turn into frames at 60 per second: 0.5 takes 30 and 2 takes 120. A zero length
        // still completes one frame later, not inside the call that creates it.
        EXPECT_EQ(doneIn, start + std::max<int64_t>(1, std::llround(length * 60)));
    }
}
