// Sound, music and haptics under the player's switches.
#include "core/DataManager.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "gameplay/HapticManager.h"
#include "gameplay/SoundManager.h"
#include "gameplay/SoundManagerByString.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

// Drives the audio and haptic components in a headless engine and judges them by what the silent
// sound device and the recording haptics have logged. SoundFixture is built from its first field
// down: the engine must exist before a GameObject is created, and the DataManager with the
// player's switches comes before the components under test. A switch takes two steps, a flag in
// GameData and then an event. The two tests about authored entries build their own scene instead,
// because the entries must be in place before the SoundManager's object becomes active.
struct SoundFixture {
    HeadlessEngine game;
    DataManager* data = GameObject::Create("Data")->AddComponent<DataManager>();
    SoundManager* sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
    SoundManagerByString* named = GameObject::Create("Named")->AddComponent<SoundManagerByString>();
    HapticManager* haptic = GameObject::Create("Haptic")->AddComponent<HapticManager>();

    SoundFixture() { game.RunFrames(1); }

    // Counts over the whole record, which no test here clears, so an expected number is a total
    // since the fixture was built.
    int PlaysOf(const std::string& clip) const {
        int n = 0;
        for (const auto& p : AudioSystem::Get()->played())
            n += p.clip == clip ? 1 : 0;
        return n;
    }
    void SetSound(bool on) {
        // The flag is stored before the event goes out, so a listener that reads GameData while
        // handling it sees the new value.
        data->GameData.IsSound = on;
        EventManager::ChangeSound(on);
    }
};

}  // namespace

TEST(Sound, WithSoundOffEffectsAreSilentAndMusicStartsMutedUntilSoundReturns) {
    SoundFixture f;
    f.SetSound(false);
    f.sound->PlaySoundFX(CategorySound::Fx_Click);
    EXPECT_EQ(f.PlaysOf("Fx_Click"), 0);
    f.sound->PlayMusicMX(CategorySound::Mx_Game3);
    // Unlike the effect, muted music does reach the device: it is requested once and runs
    // silently, so it can become audible later without a second PlayMusicMX.
    ASSERT_EQ(f.PlaysOf("Mx_Game3"), 1);
    EXPECT_TRUE(f.sound->sourceMX()->mute);
    EXPECT_TRUE(f.sound->sourceMX()->isPlaying());
    f.SetSound(true);
    EXPECT_FALSE(f.sound->sourceMX()->mute);
    f.sound->PlaySoundFX(CategorySound::Fx_Click);
    EXPECT_EQ(f.PlaysOf("Fx_Click"), 1);
}

TEST(Sound, EveryCategoryPlaysAnAudibleClipOfItsOwnName) {
    SoundFixture f;
    // The cast below relies on the categories being numbered from 0 without gaps.
    for (int i = 0; i < kCategorySoundCount; ++i) {
        const auto category = static_cast<CategorySound>(i);
        const std::string name(CategorySoundName(category));
        SCOPED_TRACE(name);
        // Must stop the test on failure, since the next line dereferences the clip.
        ASSERT_TRUE(AudioClipLibrary::Has(name));
        EXPECT_GT(AudioClipLibrary::Get(name)->peak(), 0.0f);
        f.sound->PlaySoundFX(category);
        // Exactly one also catches a mix-up between categories: had an earlier one played this
        // clip by mistake, the count would be 2.
        EXPECT_EQ(f.PlaysOf(name), 1);
    }
    EXPECT_EQ(f.game.log().Count(LogLevel::Warning), 0);
}

TEST(Sound, TheMusicSwitchSilencesOnlyTheMusic) {
    SoundFixture f;
    f.sound->PlayMusicMX(CategorySound::Mx_Game4);
    f.data->GameData.IsMusic = false;
    EventManager::ChangeMusic(false);
    EXPECT_TRUE(f.sound->sourceMX()->mute);
    EXPECT_FALSE(f.sound->sourceFX()->mute);
    f.data->GameData.IsMusic = true;
    EventManager::ChangeMusic(true);
    EXPECT_FALSE(f.sound->sourceMX()->mute);
}

TEST(Sound, TheFirstEntryOfACategoryWins) {
    HeadlessEngine game;
    GameObject::Create("Data")->AddComponent<DataManager>();
    GameObject* g = GameObject::Create("Sound");
    // The object stays inactive while the component is added, which leaves time to fill in the
    // entries before SetActive(true).
    g->SetActive(false);
    auto* sound = g->AddComponent<SoundManager>();
    // Both entries claim Fx_Win but carry different clips, neither of them called Fx_Win, so the
    // recorded clip name tells which entry was used.
    sound->_soundData._soundObjects = {{"first", CategorySound::Fx_Win, AudioClipLibrary::Get("Fx_Approve")},
                                       {"second", CategorySound::Fx_Win, AudioClipLibrary::Get("Fx_Lose")}};
    g->SetActive(true);
    sound->PlaySoundFX(CategorySound::Fx_Win);
    ASSERT_FALSE(AudioSystem::Get()->played().empty());
    EXPECT_EQ(AudioSystem::Get()->played().back().clip, "Fx_Approve");
}

TEST(Sound, AnEntryThatOnlyNamesItsClipPlaysTheClipOfThatName) {
    HeadlessEngine game;
    GameObject::Create("Data")->AddComponent<DataManager>();
    GameObject* g = GameObject::Create("Sound");
    g->SetActive(false);
    auto* sound = g->AddComponent<SoundManager>();
    sound->_soundData._soundObjects = {{"Fx_Approve", CategorySound::Fx_Win, nullptr},
                                       {"no_such_clip", CategorySound::Fx_Lose, nullptr}};
    g->SetActive(true);
    sound->PlaySoundFX(CategorySound::Fx_Win);
    ASSERT_FALSE(AudioSystem::Get()->played().empty());
    EXPECT_EQ(AudioSystem::Get()->played().back().clip, "Fx_Approve");
    // The entry with the missing clip is already loaded here, yet nothing is logged until it is
    // played.
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 0);
    sound->PlaySoundFX(CategorySound::Fx_Lose);
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "no_such_clip")) << "named when first played";
}

TEST(Sound, RepeatedCollectSoundsClimbInPitchAndAPauseStartsAgain) {
    SoundFixture f;
    for (int i = 0; i < 5; ++i) {
        f.named->Play("collect_cube");
        f.game.RunFor(0.3);
    }
    // The first play is at pitch 1.0 and the four repeats, 0.3 s apart, bring it to 1.04, which is
    // 0.01 a repeat on average.
    EXPECT_NEAR(f.named->Find("collect_cube")->audio->pitch, 1.04f, 1e-4f);
    // Together with the 0.3 s already run after the fifth play, the gap is 1.8 s, long enough for
    // the pitch to fall back to 1.0.
    f.game.RunFor(1.5);
    f.named->Play("collect_cube");
    EXPECT_FLOAT_EQ(f.named->Find("collect_cube")->audio->pitch, 1.0f);
    f.named->Play("no such sound");  // ignored
}

TEST(Haptics, NothingIsRequestedWithVibrationOff) {
    SoundFixture f;
    f.haptic->PlayHaptic(HapticTypes::Success);
    // No event follows this switch, so PlayHaptic has to look at the flag on each call.
    f.data->GameData.IsHapic = false;
    f.haptic->PlayHaptic(HapticTypes::Failure);
    ASSERT_NE(Haptics::Recording(), nullptr);
    // Comparing the whole list shows both that Success was requested once and that Failure added
    // nothing.
    EXPECT_EQ(Haptics::Recording()->played, (std::vector<HapticTypes>{HapticTypes::Success}));
}
