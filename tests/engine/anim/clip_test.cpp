// Clips: sampling between keys (held ends, wrapping loops) and reading clip data, good and bad.
#include "engine/anim/AnimationClip.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(ClipSampling, KeysAreFollowedHeldAtTheEndsAndWrappedForLoops) {
    KeyTrack track;
    track.times = {0.25f, 0.75f};
    track.values = {{0, 0, 0}, {40, 0, 0}};
    struct Case {
        float seconds;
        bool loop;
        bool smooth;
        float x;
    };
    const Case cases[] = {
        {0.5f, false, false, 20},    // halfway between keys
        {0.0f, false, false, 0},     // before the first key: held
        {0.95f, false, false, 40},   // after the last key: held
        {0.5f, false, true, 20},     // a smooth curve through two keys passes the midpoint too
        {0.3f, false, true, 1.12f},  // ...easing out of the first key (flat tangent at a held end)
        {1.0f, true, false, 20},     // a loop of 1 s: from the last key (0.75) back to the first (1.25)
        {0.0f, true, false, 20},     // the same moment of the next pass
        {1.6f, true, false, 28},     // wraps to 0.6 s
        {-0.5f, true, false, 20},    // backwards time wraps as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seconds << (c.loop ? " loop" : "") << (c.smooth ? " smooth" : ""));
        EXPECT_NEAR(track.Sample(c.seconds, 1.0f, c.loop, c.smooth).x, c.x, 0.05f);
    }
    KeyTrack one;
    one.times = {0.4f};
    one.values = {{1, 2, 3}};
    EXPECT_TRUE(Vec3::Equal(one.Sample(0.9f, 1.0f, true, true), {1, 2, 3}));
    EXPECT_TRUE(Vec3::Equal(KeyTrack{}.Sample(0.5f, 1.0f, false, true), Vec3::zero));
}

TEST(ClipData, ReadsBonesOffsetsRootAndSortedEvents) {
    auto clip = AnimationClip::FromJson(Json::parse(R"({"name": "hop", "length": 0.8, "loop": true,
        "interpolation": "linear",
        "bones": {"arm": [[0.4, 10, 0, 0], [0, 0, 0, 0]]},
        "offsets": {"lid": [[0, 0, 1, 0]]},
        "root": [[0, 0, 0.2, 0]],
        "events": [{"time": 0.9, "function": "Land"}, {"time": 0.1, "function": "Raise", "string": "Up"}]})"));
    ASSERT_TRUE(clip.ok()) << clip.error();
    const AnimationClip& c = *clip.value();
    EXPECT_EQ(c.name, "hop");
    EXPECT_FLOAT_EQ(c.length, 0.8f);
    EXPECT_TRUE(c.loop);
    EXPECT_FALSE(c.smooth);
    ASSERT_NE(c.FindTrack("arm"), nullptr);
    EXPECT_EQ(c.FindTrack("arm")->rotation.times, (std::vector<float>{0, 0.4f})) << "keys sorted by time";
    EXPECT_FALSE(c.FindTrack("lid")->position.empty());
    ASSERT_NE(c.FindTrack("pelvis"), nullptr) << "the root offsets go to the pelvis";
    EXPECT_FALSE(c.FindTrack("pelvis")->position.empty());
    ASSERT_EQ(c.events.size(), 2u);
    EXPECT_EQ(c.events[0].stringParameter, "Up");
    EXPECT_EQ(c.events[1].functionName, "Land");
}

TEST(ClipData, BadPartsWarnAndAreLeftOut) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"name": "c", "bones": {"arm": [[0, 1, 2]]}})", "not [time, x, y, z]"},
        {R"({"name": "c", "bones": {"arm": 5}})", "not a list"},
        {R"({"name": "c", "length": -2, "bones": {"arm": [[0.5, 1, 2, 3]]}})", "not a positive number"},
        {R"({"name": "c", "events": [{"time": 1.5, "function": "Late"}]})", "time\" in 0..1"},
        {R"({"name": "c", "events": [{"time": 0.5}]})", "needs a \"function\""},
        {R"({"name": "c", "interpolation": "cubic"})", "unknown interpolation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        auto clip = AnimationClip::FromJson(Json::parse(c.json));
        ASSERT_TRUE(clip.ok());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        EXPECT_GE(clip.value()->length, 0.001f);
        EXPECT_TRUE(clip.value()->events.empty());
    }
    EXPECT_FALSE(AnimationClip::FromJson(Json::parse(R"({"length": 1})")).ok()) << "a clip needs a name";
    EXPECT_FALSE(AnimationClip::FromJson(Json::parse("[]")).ok());
}
