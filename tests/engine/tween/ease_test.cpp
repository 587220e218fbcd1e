// Eases: exact endpoints, known midpoints, the overshooting ones, and names from scene data.
#include "engine/tween/Ease.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks the easing functions against a hand-filled table and the name parser against good and bad
// text. The curve test samples the rows of this table over the whole range, and the round-trip
// test reuses them for names, so an ease without a row gets neither check.
struct EaseCase {
    Ease ease;
    // Compared within 2e-3, so a few digits are enough.
    float atHalf;     // value at t = 0.5
    // Checked in both directions: a row marked true also fails if its curve stays inside the
    // range.
    bool overshoots;  // leaves [0, 1] somewhere in between
};

// In and Out rows mirror each other, Out(t) = 1 - In(1 - t), so their midpoints add up to 1
// (0.29289 + 0.70711), and InOut rows pass 0.5. InQuint and InExpo share 0.03125 because 0.5^5
// equals 2^-5.
const EaseCase kEases[] = {
    {Ease::Linear, 0.5f, false},      {Ease::InQuad, 0.25f, false},      {Ease::OutQuad, 0.75f, false},
    {Ease::InOutQuad, 0.5f, false},   {Ease::InSine, 0.29289f, false},   {Ease::OutSine, 0.70711f, false},
    {Ease::InOutSine, 0.5f, false},   {Ease::InCubic, 0.125f, false},    {Ease::OutCubic, 0.875f, false},
    {Ease::InOutCubic, 0.5f, false},  {Ease::InQuart, 0.0625f, false},   {Ease::OutQuart, 0.9375f, false},
    {Ease::InOutQuart, 0.5f, false},  {Ease::InQuint, 0.03125f, false},  {Ease::OutQuint, 0.96875f, false},
    {Ease::InOutQuint, 0.5f, false},  {Ease::InExpo, 0.03125f, false},   {Ease::OutExpo, 0.96875f, false},
    {Ease::InOutExpo, 0.5f, false},   {Ease::InCirc, 0.13397f, false},   {Ease::OutCirc, 0.86603f, false},
    {Ease::InOutCirc, 0.5f, false},   {Ease::InBack, -0.0877f, true},    {Ease::OutBack, 1.0877f, true},
    {Ease::InOutBack, 0.5f, true},    {Ease::InElastic, -0.0156f, true}, {Ease::OutElastic, 1.0156f, true},
    {Ease::InOutElastic, 0.5f, true}, {Ease::InBounce, 0.23438f, false}, {Ease::OutBounce, 0.76563f, false},
    {Ease::InOutBounce, 0.5f, false},
};

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // The ends are compared exactly. The bare exponential 2^(10t - 10) gives about 0.001 at t
        // = 0, which would fail here.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 2e-3f);
        // Out of range and NaN inputs clamp rather than extrapolate.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
        // NaN compares false with any bound, so a clamp made of plain comparisons can let it
        // through.
        EXPECT_EQ(EvaluateEase(c.ease, std::nanf("")), 0.0f);

        bool outside = false;
        bool continuous = true;
        float last = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = EvaluateEase(c.ease, static_cast<float>(i) / 1000.0f);
            // The margin keeps rounding noise near 0 and 1 from counting as an overshoot.
            outside = outside || v < -1e-4f || v > 1.0f + 1e-4f;
            // The limit has to let steep but unbroken curves pass: OutCirc already climbs to
            // sqrt(1 - 0.999^2), about 0.045, in its first step.
            continuous = continuous && std::abs(v - last) < 0.05f;
            last = v;
        }
        EXPECT_EQ(outside, c.overshoots);
        EXPECT_TRUE(continuous) << "a jump in the curve";
    }
}

TEST(Ease, TheDefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, NamesRoundTripAndSceneDataSpellingsParse) {
    for (const EaseCase& c : kEases)
        EXPECT_EQ(TryParseEase(EaseName(c.ease)), c.ease) << EaseName(c.ease);

    // Case, dashes, underscores, outer spaces and a leading "ease" make no difference to the
    // result.
    const std::pair<const char*, Ease> spellings[] = {
        {"outBack", Ease::OutBack},           {"INOUTSINE", Ease::InOutSine},
        {"ease_out_bounce", Ease::OutBounce}, {"Ease-In-Out-Quad", Ease::InOutQuad},
        {" linear ", Ease::Linear},           {"EaseLinear", Ease::Linear},
    };
    for (const auto& [text, ease] : spellings)
        EXPECT_EQ(TryParseEase(text), ease) << text;
}

TEST(Ease, AnUnknownNameLogsOneWarningAndFallsBack) {
    // "OutQuadratic" begins with a valid name and "ease" is the optional prefix with nothing after
    // it, so neither a prefix match nor bare stripping may accept them.
    for (const char* bad : {"", "OutQuadratic", "ease", "Out Back Twice", "42"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TryParseEase(bad).has_value());
        // Created after the TryParseEase call, so the count of 2 is one warning for each of the
        // two ParseEase calls below.
        LogCapture log;
        EXPECT_EQ(ParseEase(bad), Ease::OutQuad);
        EXPECT_EQ(ParseEase(bad, Ease::Linear), Ease::Linear);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    }
}
