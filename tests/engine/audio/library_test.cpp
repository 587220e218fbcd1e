// The shipped recipes: every sound the game asks for exists and sounds; faults in recipe files are reported.
#include "engine/audio/AudioClipLibrary.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "gameplay/CategorySound.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Checks the sounds of AudioClipLibrary against tables of names with a shortest and longest
// length, which ExpectSounds walks row by row. The ShippedSounds fixture clears the library around
// each test, because its contents are shared by the whole process, and captures the log so that
// warnings can be counted. Further tests compare preloaded clips with those made on demand, and
// measure where two of the clips begin to sound. The last ones ask for an unknown name or load
// other folders, and expect warnings and silent clips instead of a failure.
struct Expected {
    const char* name;
    float minSeconds;
    float maxSeconds;
};

// Effects are short; music tracks are loops of a few bars; a few named and scene sounds run longer.
constexpr float kFx = 0.02f, kFxMax = 4.0f, kMx = 5.0f, kMxMax = 20.0f;

// A new category sound needs a row here too, since the number of rows is compared with
// kCategorySoundCount.
const Expected kCategorySounds[] = {
    {"Fx_Win", 0.5f, kFxMax},           {"Fx_Lose", 0.8f, kFxMax},       {"Fx_Click", kFx, 0.1f},
    {"Fx_GlassBreak", 0.2f, kFxMax},    {"MX_Game2", kMx, kMxMax},       {"Fx_Scream", 0.3f, kFxMax},
    {"Fx_Jump", 0.05f, 0.5f},           {"Mx_Game3", kMx, kMxMax},       {"Fx_ChooseCase", kFx, 0.5f},
    {"Fx_BreakPartOut", kFx, 0.5f},     {"Fx_BreakPartIn", kFx, 0.5f},   {"Fx_M4Gun", 0.05f, 0.6f},
    {"Fx_FootStep", kFx, 0.3f},         {"Fx_ClockTick", 0.4f, 2.0f},    {"Fx_ClockTickFast", 0.2f, 1.0f},
    {"Fx_CandyCrack1", kFx, 0.4f},      {"Fx_CandyCrack2", kFx, 0.4f},   {"Fx_CandyCrack3", kFx, 0.4f},
    {"Mx_Game4", kMx, kMxMax},          {"Fx_ThrowBall", 0.1f, 1.0f},    {"Fx_BallDrop", 0.2f, 1.0f},
    {"Fx_Voice_TugOfWall", 0.5f, 5.0f}, {"Fx_GetHeart", 0.1f, 1.0f},     {"Mx_Game6", kMx, kMxMax},
    {"Fx_DieSlap", 0.2f, 1.5f},         {"Fx_Slap", kFx, 0.4f},          {"Fx_NeedleMove", kFx, 0.2f},
    {"Fx_Splash", 0.2f, 1.5f},          {"Fx_JumpBounc", 0.15f, 1.0f},   {"Fx_Death", 0.3f, 1.5f},
    {"Fx_Fighting", 0.2f, 1.5f},        {"Mx_Mingle", kMx, kMxMax},      {"Mx_Tension", kMx, kMxMax},
    {"Fx_SlapPaper", kFx, 0.4f},        {"Fx_ShortWarning", 0.1f, 1.0f}, {"Fx_Approve", 0.2f, 1.5f},
    {"Fx_RightPick", 0.1f, 1.0f},       {"Fx_WrongPick", 0.2f, 1.0f},    {"Fx_ThrowStones", 0.15f, 1.0f},
    {"Fx_CollideRock", kFx, 0.5f},      {"Fx_Throw", 0.08f, 0.6f},       {"Mx_SixLegs", kMx, kMxMax},
    {"Mx_PartyMatch", kMx, kMxMax},     {"Mx_JumpRope", kMx, kMxMax},    {"Fx_StartRope", 0.2f, 1.5f},
    {"Fx_UpRope", 0.08f, 0.6f},         {"Fx_DownRope", 0.08f, 0.6f},    {"Fx_RopeHitBody", 0.05f, 0.6f},
    {"Mx_KeyKnife", kMx, kMxMax},
};

const Expected kNamedSounds[] = {
    {"win", 0.3f, 2.0f},    {"start", 1.0f, 8.0f},  {"search", 1.0f, 4.0f},
    {"enem", 2.0f, 4.0f},   {"hit1", 0.05f, 0.5f},  {"hit2", 0.05f, 0.5f},
    {"fire1", 0.05f, 0.5f}, {"fire2", 0.05f, 0.5f}, {"collect_cube", 0.03f, 0.4f},
};

const Expected kSceneSounds[] = {
    {"beep", 0.05f, 0.5f},     {"tick", kFx, 0.3f},    {"countdown", 4.0f, 6.0f}, {"tick_loop", 0.5f, 2.0f},
    {"feet_loop", 0.3f, 1.5f}, {"jingle", 3.3f, 5.0f}, {"spin", 0.3f, 2.0f},      {"drop", 0.2f, 1.5f},
    {"result", 0.3f, 2.0f},    {"count", 0.05f, 0.5f}, {"go", 0.1f, 1.0f},        {"key", 0.1f, 1.0f},
    {"door", 0.2f, 1.5f},
};

// Takes a half-open range, so tables of different sizes share one function. A failed ASSERT leaves
// only this function, and the rows after the failing one are then not checked.
void ExpectSounds(const Expected* begin, const Expected* end) {
    for (const Expected* e = begin; e != end; ++e) {
        SCOPED_TRACE(e->name);
        // Asked before Get, because Get answers an unknown name with a silent clip rather than
        // null.
        ASSERT_TRUE(AudioClipLibrary::Has(e->name));
        AudioClipPtr clip = AudioClipLibrary::Get(e->name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), e->name);
        EXPECT_GE(clip->length(), e->minSeconds);
        EXPECT_LE(clip->length(), e->maxSeconds);
        EXPECT_GT(clip->peak(), 0.05f) << "too quiet to hear";
        // Samples run from -1 to 1 at full scale, so a higher peak would be clipped on playback.
        EXPECT_LE(clip->peak(), 1.0f);
    }
}

/// Writes text to a file in the folder.
void Write(const std::filesystem::path& dir, const char* file, const char* text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a test loads the folder.
    std::ofstream(dir / file) << text;
}

}  // namespace

class ShippedSounds : public ::testing::Test {
protected:
    // The library is process-wide: every test here starts from, and leaves, the shipped recipes.
    void SetUp() override { AudioClipLibrary::Clear(); }
    void TearDown() override { AudioClipLibrary::Clear(); }
    // GoogleTest builds a new fixture for each test, so the counts never include records of an
    // earlier one.
    LogCapture log;
};

TEST_F(ShippedSounds, EveryCategorySoundIsAudibleAndSensiblyLong) {
    // The count is checked first, so a category sound without a row stops the test before the
    // table is walked.
    ASSERT_EQ(std::size(kCategorySounds), static_cast<size_t>(kCategorySoundCount));
    ExpectSounds(std::begin(kCategorySounds), std::end(kCategorySounds));
}

TEST_F(ShippedSounds, EveryNamedSoundIsAudibleAndSensiblyLong) {
    ExpectSounds(std::begin(kNamedSounds), std::end(kNamedSounds));
}

TEST_F(ShippedSounds, EverySceneClipIsAudibleAndSensiblyLong) {
    ExpectSounds(std::begin(kSceneSounds), std::end(kSceneSounds));
}

TEST_F(ShippedSounds, RecipeFilesReadWithoutAWarning) {
    AudioClipLibrary::Preload();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The three tables hold 49 + 9 + 13 = 71 names. The library may know more, so this is a lower
    // bound.
    EXPECT_GE(AudioClipLibrary::Names().size(),
              std::size(kCategorySounds) + std::size(kNamedSounds) + std::size(kSceneSounds));
}

TEST_F(ShippedSounds, PreloadOnThreadsMakesTheSameClipsAsOnDemand) {
    // Holds copies of the samples, which stay valid when the library is cleared below.
    std::vector<std::vector<float>> onDemand;
    for (const auto& name : AudioClipLibrary::Names())
        onDemand.push_back(AudioClipLibrary::Get(name)->samples());
    // Without this the second round could hand back the clips already made, and the comparison
    // would prove nothing.
    AudioClipLibrary::Clear();
    AudioClipLibrary::Preload(4);
    const auto names = AudioClipLibrary::Names();
    // Both lists are matched by index, so Names() has to give the same order each time, and
    // unequal sizes must stop the test before the loop.
    ASSERT_EQ(names.size(), onDemand.size());
    // The samples must be equal bit for bit in value, with no tolerance, so a sound that depended
    // on which thread rendered it or in what order would show up.
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(AudioClipLibrary::Get(names[i])->samples(), onDemand[i]) << names[i];
}

TEST_F(ShippedSounds, TheStartOffsetClipsSoundFromPointThreeSeconds) {
    // Their players start them 0.3 s in: the first beat must be right there, not before.
    for (const char* name : {"countdown", "jingle"}) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClipLibrary::Get(name);
        // Seconds become a sample index at the clip's own rate: at 44100 Hz this is 13230, and the
        // 2205 samples checked after it last 0.05 s.
        const size_t at = static_cast<size_t>(0.3f * clip->frequency());
        // A tiny level is allowed instead of exact zero before the first beat.
        EXPECT_LT(Peak(clip->samples(), 0, at), 1e-4f);
        EXPECT_GT(Peak(clip->samples(), at, at + 2205), 0.05f);
    }
}

TEST_F(ShippedSounds, AnUnknownNameWarnsAndPlaysSilence) {
    AudioClipPtr clip = AudioClipLibrary::Get("no_such_sound");
    // Even an unknown name yields a clip, so the checks below can use it directly.
    ASSERT_TRUE(clip);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_sound"));
    EXPECT_EQ(clip->peak(), 0.0f);
    EXPECT_NEAR(clip->length(), AudioClipLibrary::kSilenceSeconds, 1e-3f);
    EXPECT_FALSE(AudioClipLibrary::Has("no_such_sound"));
}

TEST_F(ShippedSounds, BrokenRecipeFilesAreReportedAndTheRestStillLoads) {
    TempDir dir;
    // One file mixes a sound recipe, one with an unknown wave, a second "good" at another pitch
    // and an entry without a name, so each kind of fault has to be reported without losing its
    // neighbours.
    Write(dir.path(), "a.json", R"({"sounds": [
        {"name": "good", "layers": [{"wave": "sine", "freq": 440, "length": 0.2}]},
        {"name": "bent", "layers": [{"wave": "kazoo", "freq": 440, "length": 0.2}]},
        {"name": "good", "layers": [{"wave": "sine", "freq": 660, "length": 0.2}]},
        {"layers": []}
    ]})");
    // This text breaks off in the middle and cannot be parsed, while c.json below is valid JSON
    // that lacks a "sounds" list.
    Write(dir.path(), "b.json", R"({"sounds": [ {"name": "lost" )");
    Write(dir.path(), "c.json", R"({"tracks": []})");
    Write(dir.path(), "notes.txt", "not a recipe file");

    EXPECT_EQ(AudioClipLibrary::LoadFolder(dir.path().string()), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kazoo"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "appears twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "b.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "c.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The window keeps clear of both ends of the 0.2 s tone. In 0.16 s a 660 Hz tone has about
    // 105.6 periods, so counting 105 or 106 gives 656 or 663 Hz; the first recipe's 440 Hz would
    // fall far outside the tolerance.
    EXPECT_NEAR(MeasuredFrequency(*AudioClipLibrary::Get("good"), 0.02f, 0.18f), 660.0f,
                15.0f);  // later wins
    // Drops the warnings from loading, so that the count below covers only the request for "bent".
    log.Clear();
    EXPECT_EQ(AudioClipLibrary::Get("bent")->peak(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);  // reported once, when read
}

TEST_F(ShippedSounds, AMissingFolderWarnsAndEverySoundIsSilent) {
    EXPECT_EQ(AudioClipLibrary::LoadFolder("/nonexistent/sounds"), 0);
    // Counted before Get is called, since asking for an unknown name logs a warning of its own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The shipped recipes do not step in after a failed load, so even a shipped name is silent
    // here.
    EXPECT_EQ(AudioClipLibrary::Get("Fx_Win")->peak(), 0.0f);
}
