// Players in a headless engine: what the silent device records, transport, switching off, devices.
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <thread>

namespace {

/// A steady tone, so level checks do not depend on where in a recipe the mix happens to be.
AudioClipPtr Tone(const char* name, float seconds) {
    // The sample count is cut down to a whole number, so a clip can be a fraction of a sample
    // shorter than asked.
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kDefaultFrequency));
    // A square wave that changes sign every 50 samples. Its magnitude is 0.5 at each sample, so
    // any stretch of the mix has a peak of 0.5 times the gains.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = (i / 50) % 2 ? 0.5f : -0.5f;
    return AudioClip::Create(name, std::move(s));
}

// Plain pointers that own nothing. Once the object has been destroyed and a frame has ended,
// neither may be used.
struct Player {
    GameObject* object;
    AudioSource* source;
};

// The clip may be null for tests that only call PlayOneShot, since that takes its clip as an
// argument.
Player MakePlayer(const char* name, AudioClipPtr clip, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return {g, s};
}

/// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    // Only the pointer to the key is kept, so the key must outlive this object, as a string
    // literal does.
    ScopedEnv(const char* key, const char* value) : key_(key) {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        // The flag tells a variable that was set but empty from one that was not set at all.
        if (const char* old = std::getenv(key)) old_ = old, hadOld_ = true;
        setenv(key, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(key_, old_.c_str(), 1);
        else
            unsetenv(key_);
    }

private:
    const char* key_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace

TEST(AudioSource, OneShotIsRecordedWithItsPitchAndVolume) {
    HeadlessEngine game;
    Player p = MakePlayer("sfx", nullptr);
    p.source->volume = 0.5f;
    p.source->pitch = 1.3f;
    p.source->PlayOneShot(AudioClipLibrary::Get("Fx_Click"), 0.8f);
    AudioSystem* audio = AudioSystem::Find();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->silent());
    // The record is there as soon as PlayOneShot returns, before a frame has run.
    ASSERT_EQ(audio->played().size(), 1u);
    const PlayedSound& rec = audio->played().back();
    EXPECT_EQ(rec.clip, "Fx_Click");
    EXPECT_EQ(rec.source, "sfx");
    EXPECT_FLOAT_EQ(rec.pitch, 1.3f);
    // The one-shot's own scale multiplies the player's volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(rec.volume, 0.4f);
    EXPECT_TRUE(rec.oneShot);
    EXPECT_FALSE(rec.loop);
    EXPECT_FALSE(rec.muted);
    EXPECT_EQ(rec.frame, Time::frameCount);
}

TEST(AudioSource, OneShotsOverlapEvenInOneFrame) {
    HeadlessEngine game;
    Player p = MakePlayer("glass", nullptr);
    AudioClipPtr glass = AudioClipLibrary::Get("Fx_GlassBreak");
    p.source->PlayOneShot(glass);
    p.source->PlayOneShot(glass);
    p.source->PlayOneShot(glass);
    game.RunFrames(1);
    AudioSystem* audio = AudioSystem::Find();
    // Three plays of the same clip by the same player in one frame must neither merge nor cut each
    // other off, so the record and the voice count both reach three.
    EXPECT_EQ(audio->CountPlayed("Fx_GlassBreak"), 3);
    EXPECT_EQ(audio->activeVoiceCount(), 3);
    EXPECT_TRUE(p.source->isPlaying());
    game.RunFor(glass->length() + 0.1);
    EXPECT_EQ(audio->activeVoiceCount(), 0);
    EXPECT_FALSE(p.source->isPlaying());
}

TEST(AudioSource, PlayRestartsTheClipAndLeavesOneShotsAlone) {
    HeadlessEngine game;
    Player p = MakePlayer("music", Tone("tone", 2.0f));
    p.source->PlayOneShot(Tone("blip", 2.0f));
    p.source->Play();
    game.RunFor(0.5);
    EXPECT_NEAR(p.source->time(), 0.5f, 0.02f);
    p.source->Play();
    // The new start shows in time() at once, without waiting for a frame to be mixed.
    EXPECT_NEAR(p.source->time(), 0.0f, 1e-6f);
    game.RunFrames(1);
    // The two voices are the blip and the restarted tone. Three would mean that the old tone was
    // still playing, one that the restart had cut the one-shot.
    EXPECT_EQ(AudioSystem::Find()->activeVoiceCount(), 2);
}

TEST(AudioSource, LoopKeepsPlayingUntilStopped) {
    HeadlessEngine game;
    Player p = MakePlayer("feet", AudioClipLibrary::Get("feet_loop"));
    p.source->loop = true;
    p.source->Play();
    game.RunFor(3.0);  // several times the clip
    EXPECT_TRUE(p.source->isPlaying());
    EXPECT_TRUE(AudioSystem::Find()->played().back().loop);
    // The position wraps with the loop. It does not add up to the 3 seconds that have passed.
    EXPECT_LT(p.source->time(), p.source->clip->length());
    p.source->Stop();
    // The player counts as stopped straight away, while its voice needs a mixed frame to fade out
    // and be freed.
    EXPECT_FALSE(p.source->isPlaying());
    game.RunFrames(1);
    EXPECT_EQ(AudioSystem::Find()->activeVoiceCount(), 0);
}

TEST(AudioSource, SwitchingThePlayerOffStopsItForGood) {
    struct Case {
        const char* how;
        // The lambdas capture nothing, so they convert to plain function pointers. That is why the
        // player and its parent are handed in as arguments.
        void (*switchOff)(Player&, GameObject* parent);
    } cases[] = {
        {"object off", [](Player& p, GameObject*) { p.object->SetActive(false); }},
        {"parent off", [](Player&, GameObject* parent) { parent->SetActive(false); }},
        {"player disabled", [](Player& p, GameObject*) { p.source->SetEnabled(false); }},
        {"object destroyed", [](Player& p, GameObject*) { Object::Destroy(p.object); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        HeadlessEngine game;
        GameObject* parent = GameObject::Create("parent");
        // The player sits under the parent so that switching the parent off has to reach it
        // through the hierarchy.
        Player p = MakePlayer("tick", AudioClipLibrary::Get("tick_loop"), parent->transform());
        p.source->loop = true;
        p.source->Play();
        game.RunFor(0.5);
        ASSERT_TRUE(p.source->isPlaying());
        c.switchOff(p, parent);
        game.RunFrames(3);  // a destroy lands at the frame's end, then the voice fades out
        EXPECT_EQ(AudioSystem::Find()->activeVoiceCount(), 0);
        // The mix must be silent as well as free of voices, so a fade still sounding would fail
        // here. Only the audio system is read from now on, because in the last case the player no
        // longer exists.
        EXPECT_EQ(AudioSystem::Find()->outputPeak(), 0.0f);
    }
}

TEST(AudioSource, AnInactiveOrDisabledPlayerPlaysNothing) {
    HeadlessEngine game;
    Player off = MakePlayer("off", AudioClipLibrary::Get("beep"));
    off.object->SetActive(false);
    Player disabled = MakePlayer("disabled", AudioClipLibrary::Get("beep"));
    disabled.source->SetEnabled(false);
    for (Player* p : {&off, &disabled}) {
        p->source->Play();
        p->source->PlayOneShot(p->source->clip);
        // Both ways of playing have been tried by now, and neither may leave the player marked as
        // playing.
        EXPECT_FALSE(p->source->isPlaying());
    }
    game.RunFrames(2);
    AudioSystem* audio = AudioSystem::Find();
    // With nothing played, the audio system may never have been created, so a null result passes
    // too.
    EXPECT_TRUE(audio == nullptr || audio->played().empty());
}

TEST(AudioSource, PlayOnAwakePlaysWhenSwitchedOn) {
    HeadlessEngine game;
    GameObject* g = GameObject::Create("jingle");
    // The object is switched off before the player is added, so that the clip and playOnAwake are
    // in place when it first becomes active.
    g->SetActive(false);
    auto* s = g->AddComponent<AudioSource>();
    s->clip = AudioClipLibrary::Get("jingle");
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, VoicesRunOnRealTimeAtThePlayersPitch) {
    // The tone lasts 0.5 s divided by the pitch. At pitch 2 it ends after 0.25 s, so it is over by
    // 0.3 s, and at pitch 0.5 it lasts 1 s, so it still plays at 0.9 s.
    struct Case {
        float pitch;
        float timeScale;
        double after;
        bool stillPlaying;
    } cases[] = {
        {1.0f, 1.0f, 0.4, true}, {1.0f, 1.0f, 0.6, false}, {2.0f, 1.0f, 0.3, false},
        {0.5f, 1.0f, 0.9, true}, {1.0f, 0.0f, 0.6, false},  // a paused game does not hold sounds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " timeScale " << c.timeScale << " after " << c.after);
        HeadlessEngine game;
        Player p = MakePlayer("p", Tone("half", 0.5f));
        p.source->pitch = c.pitch;
        Time::timeScale = c.timeScale;
        p.source->Play();
        game.RunFor(c.after);
        EXPECT_EQ(p.source->isPlaying(), c.stillPlaying);
    }
}

TEST(AudioSource, PauseHoldsThePlaceAndUnPauseGoesOn) {
    HeadlessEngine game;
    Player p = MakePlayer("p", Tone("long", 3.0f));
    p.source->Play();
    game.RunFor(0.5);
    p.source->Pause();
    EXPECT_FALSE(p.source->isPlaying());
    // The held position is read after the pause and compared with itself a second later, so the
    // check does not depend on where exactly the pause fell.
    const float heldAt = p.source->time();
    game.RunFor(1.0);
    EXPECT_FLOAT_EQ(p.source->time(), heldAt);
    EXPECT_EQ(AudioSystem::Find()->outputPeak(), 0.0f);
    p.source->UnPause();
    EXPECT_TRUE(p.source->isPlaying());
    game.RunFor(0.5);
    EXPECT_NEAR(p.source->time(), heldAt + 0.5f, 0.03f);
}

TEST(AudioSource, TimeSetsTheStartAndMovesAPlayingClip) {
    HeadlessEngine game;
    Player p = MakePlayer("countdown", AudioClipLibrary::Get("countdown"));
    p.source->SetTime(0.3f);
    // Before Play there is no voice to ask, yet the chosen start must already read back.
    EXPECT_FLOAT_EQ(p.source->time(), 0.3f);
    p.source->Play();
    EXPECT_NEAR(p.source->time(), 0.3f, 1e-4f);
    game.RunFor(1.0);
    // The clip began at 0.3 s and has run for 1 s, which gives 1.3 s.
    EXPECT_NEAR(p.source->time(), 1.3f, 0.03f);
    p.source->SetTime(3.0f);
    // This read comes before any mixing, so it must give the requested place exactly. The next
    // one, a frame later, shows that the playing voice really moved there, and its wider tolerance
    // covers the frame just played.
    EXPECT_NEAR(p.source->time(), 3.0f, 1e-4f);
    game.RunFrames(1);
    EXPECT_NEAR(p.source->time(), 3.0f, 0.03f);
    p.source->Stop();
    p.source->Play();  // the offset was used once
    EXPECT_NEAR(p.source->time(), 0.0f, 1e-4f);
}

TEST(AudioSource, MuteAndMasterVolumeSilenceTheMixButNotThePlay) {
    HeadlessEngine game;
    Player p = MakePlayer("p", Tone("tone", 2.0f));
    p.source->mute = true;
    p.source->Play();
    game.RunFrames(3);
    AudioSystem* audio = AudioSystem::Find();
    EXPECT_TRUE(p.source->isPlaying());
    EXPECT_TRUE(audio->played().back().muted);
    // A muted player still takes a voice and is still recorded, with the muted flag set. Only its
    // output is gone.
    EXPECT_EQ(audio->outputPeak(), 0.0f);

    p.source->mute = false;
    p.source->volume = 0.5f;
    game.RunFrames(2);
    // Mute and volume are changed on a voice that is already playing and must take effect without
    // a new Play: 0.5 from the tone times 0.5 volume is 0.25.
    EXPECT_NEAR(audio->outputPeak(), 0.25f, 1e-3f);

    AudioListener::SetVolume(0.0f);
    game.RunFrames(2);
    EXPECT_EQ(audio->outputPeak(), 0.0f);
    EXPECT_TRUE(p.source->isPlaying());
}

TEST(AudioSource, NonsenseValuesNeverReachTheMix) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The first four cases put NaN in one value at a time, so a check missing from any single one
    // shows. The rest push all four out of range together, by infinity, by sign and by size.
    struct Case {
        float volume, pitch, scale, master;
    } cases[] = {{nan, 1, 1, 1},       {1, nan, 1, 1},   {1, 1, nan, 1},          {1, 1, 1, nan},
                 {inf, inf, inf, inf}, {-5, -5, -5, -5}, {1e9f, 1e9f, 1e9f, 1e9f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.pitch << " " << c.scale << " " << c.master);
        HeadlessEngine game;
        Player p = MakePlayer("p", Tone("tone", 1.0f));
        p.source->volume = c.volume;
        p.source->pitch = c.pitch;
        p.source->PlayOneShot(p.source->clip, c.scale);
        // The master volume is set after the play, because Find() needs an audio system to exist
        // and playing has created it by then.
        AudioSystem::Find()->masterVolume = c.master;
        game.RunFrames(3);
        const float peak = AudioSystem::Find()->outputPeak();
        EXPECT_TRUE(std::isfinite(peak));
        // Even gains of 1e9 must leave the output within full scale.
        EXPECT_LE(peak, 1.0f);
        EXPECT_TRUE(std::isfinite(AudioSystem::Find()->played().back().pitch));
    }
}

TEST(AudioSource, RunningOutOfVoicesWarnsOnceAndDropsTheExtra) {
    HeadlessEngine game;
    Player p = MakePlayer("crowd", nullptr);
    AudioClipPtr clip = Tone("tone", 1.0f);
    // No frame runs inside the loop, so no voice can end and be reused. The last ten plays find
    // none free.
    for (int i = 0; i < AudioMixer::kVoices + 10; ++i)
        p.source->PlayOneShot(clip);
    EXPECT_EQ(AudioSystem::Find()->activeVoiceCount(), AudioMixer::kVoices);
    // Ten plays were dropped, yet the log gets a single warning.
    EXPECT_EQ(game.log().Count(LogLevel::Warning), 1);
    game.RunFor(1.1);
    p.source->PlayOneShot(clip);  // voices freed by then
    EXPECT_EQ(AudioSystem::Find()->activeVoiceCount(), 1);
}

TEST(AudioSystem, AWindowWithoutSoundFallsBackToTheSilentDevice) {
    // Declared before the engine, so it is destroyed after it, and the variable keeps this value
    // while the engine shuts down.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    HeadlessEngine game;
    Application::isHeadless = false;  // as in a windowed run
    // The headless flag must be off before this call, which is where the test first asks for the
    // audio system and its device is chosen.
    AudioSystem* audio = AudioSystem::Get();
    EXPECT_TRUE(audio->silent());
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "audio device"));
}

TEST(AudioSystem, AWindowPlaysThroughSdl) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    HeadlessEngine game;
    Application::isHeadless = false;
    AudioSystem* audio = AudioSystem::Get();
    if (audio->silent()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // The device's thread mixes at its own pace: wait on what it reports, with a generous bound.
    auto waitFor = [&](const std::function<bool()>& done) {
        // The steady clock does not jump when the system time is changed, so the five second limit
        // holds.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            // Frames keep running while the test waits, so the engine's side can go on exchanging
            // news with the device. The sleep gives the device's thread time to mix.
            game.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The condition is asked once more, so one that came true just as the time ran out still
        // counts.
        return done();
    };
    Player p = MakePlayer("music", AudioClipLibrary::Get("Mx_Game4"));
    // Looping keeps the music from ending by itself, so only the Stop below can free the voice.
    p.source->loop = true;
    p.source->Play();
    EXPECT_TRUE(waitFor([&] { return p.source->time() > 0.05f; })) << "the device never mixed";
    EXPECT_TRUE(p.source->isPlaying());
    EXPECT_TRUE(audio->played().empty());  // only the silent device keeps a record
    p.source->Stop();
    EXPECT_FALSE(p.source->isPlaying());
    // isPlaying() turned false on this thread at once, but the voice count falls only after the
    // device's thread has handled the stop.
    EXPECT_TRUE(waitFor([&] { return audio->activeVoiceCount() == 0; }))
        << "the stop never reached the device";
}
