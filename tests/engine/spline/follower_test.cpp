// The spline follower: speed along the spline, triggers met once per pass, wrap modes, ends, teleports.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "tests/support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A 10 m straight spline along +x and a follower on it at 5 m/s, stopping at the end.
struct Track {
    Spline* spline;
    SplineFollower* rider;
};

Track StraightTrack() {
    auto* spline = GameObject::Create("course")->AddComponent<Spline>();
    spline->SetPoints({{0, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    auto* rider = GameObject::Create("rider")->AddComponent<SplineFollower>();
    rider->spline = spline;
    rider->speed = 5;
    return {spline, rider};
}

TEST(SplineFollower, MovesAtItsSpeedFacingAlongTheSpline) {
    HeadlessEngine game;
    Track t = StraightTrack();
    game.RunFor(1.0);
    EXPECT_NEAR(t.rider->percent(), 0.5f, 0.01f);
    EXPECT_NEAR(t.rider->transform()->position().x, 5.0f, 0.1f);
    EXPECT_NEAR(Vec3::Angle(t.rider->transform()->forward(), Vec3::right), 0.0f, 0.01f);

    t.rider->follow = false;
    game.RunFor(1.0);
    EXPECT_NEAR(t.rider->transform()->position().x, 5.0f, 0.1f);

    t.rider->follow = true;
    t.rider->direction = SplineDirection::Backward;
    game.RunFor(0.4);
    EXPECT_NEAR(t.rider->transform()->position().x, 3.0f, 0.1f);
    EXPECT_NEAR(Vec3::Angle(t.rider->transform()->forward(), Vec3::left), 0.0f, 0.01f);
}

TEST(SplineFollower, TriggersFireOnceAsTheFollowerPassesThem) {
    HeadlessEngine game;
    Track t = StraightTrack();
    std::vector<std::string> fired;
    t.rider->AddTrigger(0.6f, [&] { fired.push_back("0.6"); });
    t.rider->AddTrigger(0.2f, [&] { fired.push_back("0.2@" + std::to_string(t.rider->percent() >= 0.2f)); });
    t.rider->AddTrigger(1.0f, [&] { fired.push_back("end-trigger"); });
    t.rider->AddTrigger(
        0.4f, [&] { fired.push_back("backward only"); }, SplineTriggerDirection::Backward);
    int ends = 0;
    t.rider->onEndReached.Connect([&] { ++ends; });

    game.RunFor(0.5);
    EXPECT_THAT(fired, ElementsAre("0.2@1"));
    game.RunFor(2.0);  // reaches the end and rests there
    EXPECT_THAT(fired, ElementsAre("0.2@1", "0.6", "end-trigger"));
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(t.rider->percent(), 1.0f);

    // A teleport back fires nothing; the pass after it fires again.
    t.rider->SetPercent(0.1f);
    EXPECT_NEAR(t.rider->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(fired.size(), 3u);
    game.RunFor(2.5);
    EXPECT_THAT(fired, ElementsAre("0.2@1", "0.6", "end-trigger", "0.2@1", "0.6", "end-trigger"));
    EXPECT_EQ(ends, 2);
}

TEST(SplineFollower, WrapModesAtTheEnds) {
    struct Case {
        SplineWrap wrap;
        float seconds;  // at 5 m/s on the 10 m track
        float percent;
        int ends;
        int beginnings;
        int triggerPasses;  // the trigger at 0.5, both ways
    };
    const Case cases[] = {
        {SplineWrap::Stop, 3.0f, 1.0f, 1, 0, 1},
        {SplineWrap::Loop, 4.5f, 0.25f, 2, 0, 2},
        {SplineWrap::PingPong, 4.5f, 0.25f, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wrap));
        HeadlessEngine game;
        Track t = StraightTrack();
        t.rider->wrap = c.wrap;
        int ends = 0, beginnings = 0, passes = 0;
        t.rider->onEndReached.Connect([&] { ++ends; });
        t.rider->onBeginningReached.Connect([&] { ++beginnings; });
        t.rider->AddTrigger(0.5f, [&] { ++passes; });
        game.RunFor(c.seconds);
        EXPECT_NEAR(t.rider->percent(), c.percent, 0.01f);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(beginnings, c.beginnings);
        EXPECT_EQ(passes, c.triggerPasses);
    }
}

TEST(SplineFollower, TriggerCallbacksMayTeleportStopOrRemoveTriggers) {
    HeadlessEngine game;
    Track t = StraightTrack();
    int later = 0;
    int selfRemoving = 0;
    int id = 0;
    id = t.rider->AddTrigger(0.3f, [&] {
        ++selfRemoving;
        t.rider->RemoveTrigger(id);
        t.rider->AddTrigger(0.35f, [&] { ++later; });  // added while firing: met from the next frame on
    });
    t.rider->AddTrigger(0.7f, [&] { t.rider->SetPercent(0.0f); });
    t.rider->wrap = SplineWrap::Stop;
    game.RunFor(1.5);  // 0.3 fires and adds 0.35, which fires; 0.7 (at 1.4 s) sends it back to the start
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(later, 1);
    EXPECT_NEAR(t.rider->percent(), 0.05f, 0.02f);
    game.RunFor(1.2);  // from the start past 0.3 (removed) and 0.35, short of 0.7
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(later, 2);
    EXPECT_NEAR(t.rider->percent(), 0.65f, 0.02f);
}

}  // namespace
