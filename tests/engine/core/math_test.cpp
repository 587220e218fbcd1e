// Rotation conventions the game's angle checks depend on.
#include "engine/base/Math.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

// Pins down the conventions of the maths and random helpers: Euler angles come back from a
// quaternion in the 0 to 360 range, rotations follow fixed axis directions, halves round to the
// even neighbour, and integer ranges leave out their upper bound. Angles are compared with a
// tolerance because they pass through a quaternion, so -90 returns as about 270 and 720 as about
// 0.
TEST(Maths, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{0, -90, 0}, {0, 270, 0}},   {{0, 181, 0}, {0, 181, 0}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{30, 45, 60}, {30, 45, 60}}, {{-10, 0, 0}, {350, 0, 0}},
        {{0, 720, 0}, {0, 0, 0}},         {{0, 0, -45}, {0, 0, 315}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quat::EulerAngles(Quat::Euler(c.in));
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        EXPECT_NEAR(e.x, c.out.x, 1e-2f);
        EXPECT_NEAR(e.y, c.out.y, 1e-2f);
        EXPECT_NEAR(e.z, c.out.z, 1e-2f);
        EXPECT_GE(e.y, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST(Maths, AxesFollowYUpZForwardXRight) {
    EXPECT_TRUE(Vec3::Equal(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right));
    EXPECT_TRUE(Vec3::Equal(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down));
    EXPECT_TRUE(Vec3::Equal(Quat::Euler(0, 0, 90) * Vec3::right, Vec3::up));
    EXPECT_TRUE(Vec3::Equal(Quat::LookRotation(Vec3::right) * Vec3::forward, Vec3::right));
    // A zero vector has no direction to look along, so the result must be the identity rotation.
    EXPECT_EQ(Quat::LookRotation(Vec3::zero), Quat::identity);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f, 1e-3f);
}

TEST(Maths, RoundingIsHalfToEven) {
    EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
    EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
}

TEST(RandomDraws, IntegerRangeExcludesMaxAndSeedsRepeat) {
    Random::InitState(3);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        first.push_back(v);
    }
    // When max is equal to or below min, the first argument is returned.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 1), 5);
    Random::InitState(3);
    for (int v : first)
        EXPECT_EQ(Random::Range(2, 5), v);
    // Scripted fractions replace the generator's draws: 0.999999 of a range of 10 is 9.99999, cut
    // down to 9, so 10 is never reached.
    Random::Script({0.0, 0.999999});
    EXPECT_EQ(Random::Range(0, 10), 0);
    EXPECT_EQ(Random::Range(0, 10), 9);
}
