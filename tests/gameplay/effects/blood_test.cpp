// Blood pools: where they go, when they play and freeze (real time), and the preset they play.
#include "engine/base/Assets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "gameplay/effects/BloodDecal.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/EffectPrefab.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

// All but the last test build a BloodFixture, which starts a headless engine, instantiates the
// blood prefab and stands a victim in the scene. A test then calls one of the show methods, steps
// the engine by frames or seconds, and reads the result from the particle system, the pool's
// spread and the effect's position. The engine is the first member because members are built in
// declaration order, so it exists before the objects created in it and outlives the fixture's use
// of them. The last test needs no effect and feeds JSON straight to the two readers.
struct BloodFixture {
    HeadlessEngine game;
    BloodPS* blood = GameObject::Instantiate(BloodPS::Prefab())->GetComponent<BloodPS>();
    GameObject* victim = GameObject::Create("Victim");

    // The three coordinates differ, so swapped axes would show, and the height of 3 keeps a pool
    // laid on the ground apart from one raised from the target.
    BloodFixture() { victim->transform()->SetPosition({2, 3, -1}); }
    ParticleSystem& ps() const { return *blood->ps; }
    Vector3 at() const { return blood->transform()->position(); }
};

}  // namespace

TEST(Blood, PlaysThePresetFromDataWithTheChangesTheDataMakes) {
    BloodFixture f;
    ASSERT_TRUE(f.blood->ps);
    ASSERT_TRUE(f.blood->pool);
    const auto preset = ParticlePresets::Load("blood_pool");
    const auto table = Assets::LoadJson("effects/effects.json");
    ASSERT_TRUE(preset && table);
    // The expected limit is read from the data file, so retuning it does not break the test. The
    // lifetime check holds as long as the data does not override that field too.
    const Json& layer = (*table)["blood"]["particles"][0];
    EXPECT_EQ(f.ps().main.maxParticles, layer["main"]["maxParticles"].get<int>()) << "changed by the data";
    EXPECT_EQ(f.ps().main.startLifetime.max, preset->main.startLifetime.max) << "kept from the preset";
    EXPECT_FALSE(f.ps().isPlaying()) << "blood waits to be shown";
    EXPECT_EQ(f.blood->pool->spread(), 0);
    f.blood->Show(f.victim->transform(), 0);
    f.game.RunFrames(2);
    EXPECT_TRUE(f.ps().isPlaying());
    EXPECT_GT(f.ps().particleCount(), 0);
    EXPECT_GT(f.blood->pool->spread(), 0);
}

TEST(Blood, ThePoolSpreadsWhilePlayingStopsWhenFrozenAndGoesOnStop) {
    BloodFixture f;
    f.blood->ShowAndPause(f.victim->transform(), 0, 0.01f, 0.5f);
    // No frame has run yet: with a delay of 0 the show takes effect inside the call, and the
    // spread is already above 0.
    const float first = f.blood->pool->spread();
    EXPECT_GT(first, 0);
    f.game.RunFor(0.3);
    const float later = f.blood->pool->spread();
    EXPECT_GT(later, first) << "spreading";
    // This brings the time to 0.7 s, past the pause at 0.5 s. The pool must take longer than that
    // to grow, or the check below 1 would fail.
    f.game.RunFor(0.4);
    const float frozen = f.blood->pool->spread();
    EXPECT_LT(frozen, 1) << "frozen before it reached full size";
    f.game.RunFor(3);
    EXPECT_EQ(f.blood->pool->spread(), frozen);
    f.blood->Stop();
    EXPECT_EQ(f.blood->pool->spread(), 0);

    // Also proves that Stop leaves no freeze behind: the same effect now grows to exactly 1.
    f.blood->Show(Vector3(0, 0, 0), 0);
    f.game.RunFor(5);
    EXPECT_EQ(f.blood->pool->spread(), 1) << "unfrozen, it spreads all the way";
}

TEST(Blood, ShowWaitsRealTimeThenLaysThePoolOnTheGroundUnderTheTarget) {
    BloodFixture f;
    // The time scale is global, so it is set back to 1 at the end of the test.
    Time::timeScale = 0;  // a frozen game does not hold the blood back
    f.blood->Show(f.victim->transform(), 0.5f);
    // 0.4 s is short of the 0.5 s delay. The next run brings the total to 0.6 s, so the target's
    // move falls inside the wait.
    f.game.RunFor(0.4);
    EXPECT_FALSE(f.ps().isPlaying());
    f.victim->transform()->SetPosition({4, 2, 6});  // the body is still falling: the pool goes where it lands
    f.game.RunFor(0.2);
    EXPECT_TRUE(f.ps().isPlaying());
    // X and z come from the moved target, while its height of 2 is dropped for 0.01.
    EXPECT_EQ(f.at(), Vector3(4, 0.01f, 6));
    f.game.RunFor(3);
    EXPECT_FALSE(f.ps().isPaused()) << "Show never freezes the pool";
    Time::timeScale = 1;
}

TEST(Blood, ShowAndPausePutsThePoolAtTheGivenHeightAndFreezesItLater) {
    struct Case {
        float targetY;
        float yOffset;
    };
    // Targets above, below and near the ground tell an absolute height from a relative one: a
    // relative offset would give 3.01, -1.99 and 1.5 here.
    for (const Case& c : {Case{3, 0.01f}, Case{-2, 0.01f}, Case{0.5f, 1}}) {
        SCOPED_TRACE(c.targetY);
        BloodFixture f;
        f.victim->transform()->SetPosition({1, c.targetY, 1});
        f.blood->ShowAndPause(f.victim->transform(), 0.5f, c.yOffset, 1);
        // With a delay of 0.5 s and a pause 1 s later, the freeze is due at 1.5 s. The checks
        // stand at 0.6, 1.4 and 1.6 s.
        f.game.RunFor(0.6);
        EXPECT_EQ(f.at(), Vector3(1, c.yOffset, 1)) << "the height is the offset itself";
        EXPECT_TRUE(f.ps().isPlaying());
        f.game.RunFor(0.8);
        EXPECT_TRUE(f.ps().isPlaying()) << "not yet paused at 1.4 s";
        f.game.RunFor(0.2);
        EXPECT_TRUE(f.ps().isPaused()) << "paused at delay + pause time";
        const int frozen = f.ps().particleCount();
        EXPECT_GT(frozen, 0);
        f.game.RunFor(40);  // far past the particles' lifetime
        EXPECT_EQ(f.ps().particleCount(), frozen) << "a frozen pool stays on screen";
    }
}

TEST(Blood, ShowYOffsetAndPauseRaisesFromTheTargetAndFreezesAfterASecond) {
    BloodFixture f;
    f.blood->ShowYOffsetAndPause(f.victim->transform(), -0.25f);
    // 3 - 0.25 = 2.75. It is read before any frame runs, so this call has no delay.
    EXPECT_EQ(f.at(), Vector3(2, 2.75f, -1));
    f.game.RunFor(0.9);
    EXPECT_TRUE(f.ps().isPlaying());
    f.game.RunFor(0.2);
    EXPECT_TRUE(f.ps().isPaused());
}

TEST(Blood, StopClearsAndCancelsAShowStillWaiting) {
    BloodFixture f;
    f.blood->ShowAndPause(f.victim->transform(), 0, 0.01f, 1);
    f.game.RunFor(1.2);
    ASSERT_GT(f.ps().particleCount(), 0);
    // The particles frozen at 1 s must go at the call itself, not when the new delay ends.
    f.blood->Show(f.victim->transform(), 1);
    EXPECT_EQ(f.ps().particleCount(), 0) << "every show starts clean";
    f.game.RunFor(0.5);
    f.blood->Stop();
    // The waiting show was due 1 s after its call; this run reaches 1.5 s, so it would have fired
    // had Stop not cancelled it.
    f.game.RunFor(1);
    EXPECT_FALSE(f.ps().isPlaying());
    EXPECT_EQ(f.ps().particleCount(), 0);

    // Shown again after a freeze, it plays its burst from the start.
    f.blood->Show(Vector3(0, 5, 0), 0);
    f.game.RunFrames(2);
    EXPECT_GT(f.ps().particleCount(), 0);
    EXPECT_EQ(f.at(), Vector3(0, 0.01f, 0));
}

TEST(Blood, AnEffectSwitchedOffBetweenUsesIsSwitchedOnToShow) {
    BloodFixture f;
    f.blood->gameObject()->SetActive(false);
    f.blood->Show(Vector3(1, 1, 1), 0.2f);
    f.game.RunFor(0.3);
    EXPECT_TRUE(f.blood->gameObject()->activeSelf());
    EXPECT_TRUE(f.ps().isPlaying());

    Object::Destroy(f.victim);
    // This relies on a destroyed object staying usable until a frame runs, so Show can still read
    // its position before it disappears during the delay.
    f.victim->transform()->SetPosition({7, 7, 7});
    f.blood->Show(f.victim->transform(), 0.2f);  // the target dies before the delay ends
    f.game.RunFor(0.3);
    EXPECT_EQ(f.at(), Vector3(7, 0.01f, 7)) << "where the target was when asked";
}

TEST(Blood, BadPoolAndLayerDataKeepDefaultsWithAWarning) {
    HeadlessEngine game;
    const BloodDecalDef defaults;
    struct Case {
        const char* json;
        const char* warning;
    };
    // Each case spoils one value, or the whole object, and names the text its warning must
    // contain. Fields that are absent fall back to defaults without being the subject of the
    // check.
    const Case cases[] = {
        {R"({"color": "red"})", "\"color\""},
        {R"({"radius": -1})", "\"radius\""},
        {R"({"blobs": 40})", "\"blobs\""},
        {R"({"growSeconds": "slow"})", "\"growSeconds\""},
        {R"(3)", "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        game.log().Clear();
        const BloodDecalDef def = BloodDecalDef::FromJson(*JsonUtil::Parse(c.json));
        EXPECT_TRUE(game.log().Contains(LogLevel::Warning, c.warning));
        EXPECT_EQ(def.color, defaults.color);
        EXPECT_EQ(def.radius, defaults.radius);
        EXPECT_EQ(def.blobs, defaults.blobs);
    }
    const BloodDecalDef good =
        BloodDecalDef::FromJson(*JsonUtil::Parse(R"({"color": "#FF000080", "blobs": 3})"));
    EXPECT_EQ(good.blobs, 3);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(good.color.a, 0.5f, 0.01f);

    // A layer that is no object, names no preset or names an unknown one yields nothing, with
    // exactly one warning each.
    for (const char* layer : {R"(7)", R"({"main": {}})", R"({"preset": "no_such_preset"})"}) {
        SCOPED_TRACE(layer);
        game.log().Clear();
        EXPECT_FALSE(EffectPrefab::ReadLayer(*JsonUtil::Parse(layer)));
        EXPECT_EQ(game.log().Count(LogLevel::Warning), 1);
    }
    // The override replaces only the field it names; the duration still equals the preset's own.
    const auto changed =
        EffectPrefab::ReadLayer(*JsonUtil::Parse(R"({"preset": "confetti", "main": {"maxParticles": 7}})"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->main.maxParticles, 7);
    EXPECT_EQ(changed->main.duration, ParticlePresets::Load("confetti")->main.duration);
}
