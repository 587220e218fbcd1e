// Swipe, tap and hold recognition on scripted strokes, and swipe thresholds read from data.
#include "engine/input/Gestures.h"
#include "engine/core/Camera.h"
#include "engine/input/InputInjector.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <optional>

// Plays scripted pointer strokes into a headless engine and checks what the swipe, tap and hold
// detectors make of them. In the stroke tests the order is the same: build the engine, then the
// detector, queue the stroke, then run one frame and poll, over and over. Detectors report through
// polling, so a poll has to follow each frame or a result could be missed. The settings test needs
// no engine: it parses JSON directly and counts the warnings it logs.
TEST(Gestures, SwipesNeedLengthAndSpeed) {
    struct Case {
        const char* name;
        Vector2 delta;
        float seconds;
        std::optional<SwipeDirection> expected;
    };
    const Case cases[] = {
        {"quick flick down", {0, -300}, 0.1f, SwipeDirection::Down},
        {"quick flick right, a little up", {200, 40}, 0.15f, SwipeDirection::Right},
        {"too slow", {0, -300}, 1.0f, std::nullopt},
        {"too short", {0, -20}, 0.05f, std::nullopt},
    };
    for (const Case& c : cases) {
        HeadlessEngine game;
        Screen::dpi = 160;
        SwipeDetector detector;
        InputInjector::Get().Swipe({270, 480}, c.delta, c.seconds);
        std::optional<Swipe> seen;
        // At 60 frames a second 90 frames are 1.5 s, longer than the slowest stroke (1.0 s), so an
        // empty result means the stroke was turned down, not that it was still running.
        for (int i = 0; i < 90 && !seen; ++i) {
            game.RunFrames(1);
            seen = detector.Poll();
        }
        // Has to be an ASSERT: once it passes, a seen swipe implies an expected direction, which
        // the next check dereferences.
        ASSERT_EQ(seen.has_value(), c.expected.has_value()) << c.name;
        if (!seen) continue;
        EXPECT_EQ(seen->direction, *c.expected) << c.name;
        EXPECT_NEAR(seen->length, glm::length(c.delta), 1e-3f) << c.name;
        EXPECT_EQ(seen->delta, c.delta) << c.name;
    }
}

TEST(Gestures, SwipeSettingsFromDataKeepDefaultsForBadValues) {
    LogCapture log;
    const SwipeDef d = SwipeDef::FromJson(Json::parse(R"({"minDistance": -5, "maxDuration": 0.3,
                                                          "minSpeed": "fast"})"));
    EXPECT_EQ(d.minDistance, SwipeDef{}.minDistance);
    EXPECT_FLOAT_EQ(d.maxDuration, 0.3f);
    EXPECT_EQ(d.minSpeed, SwipeDef{}.minSpeed);
    // The negative distance and the text speed warn once each; the valid duration is taken without
    // a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    const SwipeDef fallback = SwipeDef::FromJson(Json::array({1, 2}));
    EXPECT_EQ(fallback.minDistance, SwipeDef{}.minDistance);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "expected an object"));
}

TEST(Gestures, TapIsShortAndStill) {
    struct Case {
        const char* name;
        float seconds;
        Vector2 travel;
        bool tap;
    };
    const Case cases[] = {
        {"quick and still", 0.05f, {0, 0}, true},
        {"held too long", 0.4f, {0, 0}, false},
        {"moved too far", 0.05f, {40, 0}, false},
    };
    for (const Case& c : cases) {
        HeadlessEngine game;
        TapDetector taps;
        InputInjector::Get().Drag({100, 100}, Vector2(100, 100) + c.travel, c.seconds);
        // Counts over all 60 frames instead of stopping at the first tap, so a tap reported twice
        // fails as well.
        int count = 0;
        for (int i = 0; i < 60; ++i) {
            game.RunFrames(1);
            count += taps.Poll() ? 1 : 0;
        }
        EXPECT_EQ(count, c.tap ? 1 : 0) << c.name;
    }
}

TEST(Gestures, HoldCrossesItsThresholdOnceAndReportsItsLength) {
    HeadlessEngine game;
    HoldDetector hold(0.5f);
    InputInjector::Get().Hold({100, 100}, 1.0f);
    int started = 0, holdingFrames = 0;
    float lastLength = 0;
    for (int i = 0; i < 90; ++i) {
        game.RunFrames(1);
        hold.Poll();
        started += hold.holdStarted() ? 1 : 0;
        holdingFrames += hold.isHolding() ? 1 : 0;
        if (hold.released()) lastLength = hold.heldSeconds();
    }
    EXPECT_EQ(started, 1);
    // A 1.0 s hold with a 0.5 s threshold leaves 0.5 s past it, which is 30 frames; one frame of
    // slack covers the edges.
    EXPECT_NEAR(holdingFrames, 30, 1);
    EXPECT_NEAR(lastLength, 1.0f, 1.0f / 60.0f + 1e-4f);
    EXPECT_FALSE(hold.held());
}
