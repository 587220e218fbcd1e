// The recipe language: pitches come out right, shapes do what they say, faults are named, not crashed on.
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/AudioTestUtil.h"

#include <gtest/gtest.h>

TEST(SoundRecipe, ToneComesOutAtItsFrequency) {
    struct Case {
        const char* json;
        float hz;
    } cases[] = {
        {R"({"name": "a", "layers": [{"wave": "sine", "freq": 440, "length": 1}]})", 440},
        {R"({"name": "b", "layers": [{"wave": "sine", "note": "A5", "length": 1}]})", 880},
        {R"({"name": "c", "layers": [{"wave": "triangle", "note": "C4", "length": 1}]})", 261.63f},
        {R"({"name": "d", "layers": [{"wave": "square", "note": "A4", "transpose": -12, "length": 1}]})",
         220},
        {R"({"name": "e", "layers": [{"wave": "saw", "note": "Bb3", "length": 1}]})", 233.08f},
    };
    for (const auto& c : cases) {
        auto clip = RenderText(c.json);
        // Skip the attack; 0.8 s of a steady tone counts to within a period or two.
        EXPECT_NEAR(MeasuredFrequency(*clip, 0.1f, 0.9f), c.hz, 2.5f) << c.json;
    }
}

TEST(SoundRecipe, NoteNamesMapToEqualTemperament) {
    struct Case {
        const char* note;
        float hz;
    } cases[] = {{"A4", 440},       {"A0", 27.5f},     {"C4", 261.626f},
                 {"C#5", 554.365f}, {"Db5", 554.365f}, {"B9", 15804.3f}};
    for (const auto& c : cases) {
        auto f = SoundRecipes::NoteFrequency(c.note);
        ASSERT_TRUE(f.ok()) << c.note;
        EXPECT_NEAR(*f, c.hz, c.hz * 1e-4f) << c.note;
    }
    for (const char* bad : {"H4", "A", "a4", "A#", "A10", "C-1", ""})
        EXPECT_FALSE(SoundRecipes::NoteFrequency(bad).ok()) << bad;
}

TEST(SoundRecipe, PatternStepsHoldsAndRests) {
    float end = 0;
    auto notes = SoundRecipes::ParsePattern("C5 - . x | E5 . .", 1.0f, 0.25f, 100.0f, 0.0f, &end);
    ASSERT_TRUE(notes.ok()) << notes.error();
    ASSERT_EQ(notes->size(), 3u);
    EXPECT_FLOAT_EQ((*notes)[0].start, 1.0f);
    EXPECT_FLOAT_EQ((*notes)[0].gate, 0.5f);  // held one step
    EXPECT_FLOAT_EQ((*notes)[1].start, 1.75f);
    EXPECT_FLOAT_EQ((*notes)[1].frequency, 100.0f);  // "x" strikes the base pitch
    EXPECT_FLOAT_EQ((*notes)[2].start, 2.0f);        // the bar line takes no time
    EXPECT_FLOAT_EQ(end, 2.75f);                     // trailing rests count

    EXPECT_FALSE(SoundRecipes::ParsePattern("- C5", 0, 0.1f, 0, 0).ok());
    EXPECT_FALSE(SoundRecipes::ParsePattern("C5 . -", 0, 0.1f, 0, 0).ok());
    EXPECT_FALSE(SoundRecipes::ParsePattern("C5 Q5", 0, 0.1f, 0, 0).ok());
    EXPECT_FALSE(SoundRecipes::ParsePattern(" | ", 0, 0.1f, 0, 0).ok());
}

TEST(SoundRecipe, BrokenRecipesNameTheirFault) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"layers": [{"wave": "sine", "freq": 440, "length": 1}]})", "name"},
        {R"({"name": "x", "layers": []})", "layers"},
        {R"({"name": "x", "layers": [{"wave": "organ", "freq": 440, "length": 1}]})", "organ"},
        {R"({"name": "x", "layers": [{"wave": "sine", "note": "H4", "length": 1}]})", "H4"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": 440}]})", "length"},
        {R"({"name": "x", "layers": [{"wave": "sine", "length": 1}]})", "freq"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": 440, "length": 1, "env": [0, 0, 1]}]})", "env"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": 440, "length": 1, "env": [0, 0, 2, 0]}]})",
         "sustain"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": 440, "length": 1e9}]})", "length"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": 440, "length": 20, "start": 20}]})", "30"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": "loud", "length": 1}]})", "freq"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": 440, "length": 1, "gain": -1}]})", "gain"},
        {R"({"name": "x", "layers": [{"wave": "sine", "notes": "C5 E5"}]})", "step"},
        {R"({"name": "x", "layers": [{"wave": "sine", "steps": 2, "notes": "C5 E5"}]})", "bpm"},
        {R"({"name": "x", "bpm": 120, "layers": [{"wave": "sine", "notes": "x x"}]})", "freq"},
        {R"({"name": "x", "layers": [{"wave": "sine", "freq": 440, "to": 880, "bend": 3, "length": 1}]})",
         "bend"},
        {R"({"name": "x", "loop": "yes", "layers": [{"wave": "sine", "freq": 440, "length": 1}]})", "loop"},
        {R"([1, 2])", "object"},
    };
    for (const auto& c : cases) {
        auto doc = JsonUtil::Parse(c.json);
        ASSERT_TRUE(doc.ok()) << c.json;
        auto r = SoundRecipes::Parse(*doc);
        ASSERT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error().find(c.mentions), std::string::npos) << c.json << " -> " << r.error();
    }
}

TEST(SoundRecipe, UnknownFieldIsWarnedButTheRecipeBuilds) {
    auto doc = JsonUtil::Parse(R"({"name": "typo", "layers": [{"wave": "sine", "freq": 440, "lenght": 2,
                                   "length": 0.1}]})");
    std::vector<std::string> warnings;
    auto r = SoundRecipes::Parse(*doc, &warnings);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("lenght"), std::string::npos);
}

TEST(SoundSynth, GlideAndEnvelopeShapeTheSound) {
    // An octave glide: the last tenth runs at twice the pitch of the first.
    auto glide =
        RenderText(R"({"name": "g", "layers": [{"wave": "sine", "freq": 440, "to": 880, "length": 1}]})");
    const float early = MeasuredFrequency(*glide, 0.0f, 0.1f), late = MeasuredFrequency(*glide, 0.9f, 1.0f);
    EXPECT_NEAR(late / early, 2.0f * std::exp2(-0.1f), 0.08f);  // each window's mean pitch

    // Attack 0.1 s, decay 0.1 s to silence: loud in the middle, nothing once the decay is over.
    auto pluck = RenderText(
        R"({"name": "p", "layers": [{"wave": "sine", "freq": 440, "length": 0.5, "gain": 1, "env": [0.1, 0.1, 0, 0]}]})");
    const auto& s = pluck->samples();
    EXPECT_LT(Peak(s, 0, 441), 0.15f);     // first 10 ms of the attack
    EXPECT_GT(Peak(s, 4000, 5000), 0.9f);  // the peak at 0.1 s
    EXPECT_LT(Peak(s, 9000, s.size()), 1e-3f);
    EXPECT_NEAR(pluck->length(), 0.5f, 1e-3f);
}

TEST(SoundSynth, LoopWrapsItsTailToTheStart) {
    // A note whose release runs past the loop's end must sound in the first samples, or the loop clicks.
    auto clip = RenderText(R"({"name": "l", "loop": true, "layers": [
        {"wave": "sine", "freq": 440, "step": 0.25, "env": [0.001, 0, 1, 0.1], "notes": ". x"}]})");
    EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);  // the pattern, not the tail
    EXPECT_GT(Peak(clip->samples(), 0, 2000), 0.1f);
}

TEST(SoundSynth, NoiseIsRepeatableAndFiltersTameIt) {
    const char* white = R"({"name": "n", "layers": [{"wave": "noise", "length": 0.5, "gain": 0.5}]})";
    const char* dull =
        R"({"name": "n", "layers": [{"wave": "noise", "length": 0.5, "gain": 0.5, "lowpass": 200}]})";
    auto a = RenderText(white), b = RenderText(white), c = RenderText(dull);
    EXPECT_EQ(a->samples(), b->samples());
    // A 200 Hz low-pass leaves far fewer sign changes than white noise has.
    const int crossingsWhite = RisingZeroCrossings(a->samples(), 0, a->samples().size());
    const int crossingsDull = RisingZeroCrossings(c->samples(), 0, c->samples().size());
    EXPECT_GT(crossingsWhite, 4 * crossingsDull);
}

TEST(SoundSynth, ExtremeButValidRecipesRenderFiniteSamples) {
    const char* cases[] = {
        // deepest vibrato on the highest glide
        R"({"name": "a", "layers": [{"wave": "saw", "freq": 20000, "bend": 96, "vibrato": [50, 24], "length": 0.5}]})",
        // a release many times longer than the loop wraps round more than once
        R"({"name": "b", "loop": true, "length": 0.01, "layers": [{"wave": "square", "freq": 100, "env": [0, 0, 1, 10], "length": 0.01}]})",
        // shortest clip, strongest filters, loudest gains
        R"({"name": "c", "gain": 4, "length": 0.001, "layers": [{"wave": "noise", "gain": 4, "lowpass": 20000, "highpass": 20000, "length": 0.001}]})",
        // pitched noise falling to nothing
        R"({"name": "d", "layers": [{"wave": "noise", "freq": 1, "bend": -96, "length": 1}]})",
        // the shortest steps of a long pattern, each held and released
        R"({"name": "e", "layers": [{"wave": "triangle", "step": 0.005, "env": [0.01, 0.01, 0.5, 0.01], "freq": 50, "notes": "C9 - D0 . x"}]})",
    };
    for (const char* json : cases) {
        auto doc = JsonUtil::Parse(json);
        ASSERT_TRUE(doc.ok()) << json;
        auto recipe = SoundRecipes::Parse(*doc);
        if (!recipe) continue;  // refusing is fine too; crashing is not
        auto clip = SoundSynth::Render(*recipe);
        for (float s : clip->samples()) {
            ASSERT_TRUE(std::isfinite(s)) << json;
            ASSERT_LE(std::fabs(s), 1.0f) << json;
        }
    }
}
