// Particle systems: bursts, rates, lifetimes, stopping, pausing, the pool limit, stop actions and billboards.
#include "engine/base/Random.h"
#include "engine/core/DrawLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemModule.h"
#include "engine/particles/ParticleTextures.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

/// A system that emits nothing on its own until a test sets rate or bursts; long-lived particles.
ParticleSystem* MakeSystem(const char* name = "fx", bool play = true) {
    // The object is switched off before the component goes on, so a test can finish its settings
    // first and then start the system with SetActive(true). A lifetime of 10 s outlasts these
    // short runs unless a test lowers it, so particle counts there change by emission alone.
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = play;
    ps->main.startLifetime = 10;
    ps->main.duration = 5;
    ps->main.looping = true;
    ps->emission.rateOverTime = 0;
    return ps;
}

}  // namespace

// The checks straddle the second burst. The first frame emits the 25 due at time 0, about 0.4 s is
// still short of 0.5, and about 0.6 s is past it, giving 25 + 10 = 35.
TEST(ParticleEmission, ABurstEmitsItsCountAtItsTime) {
    HeadlessEngine game;
    ParticleSystem* ps = MakeSystem();
    ps->emission.bursts = {{0, MinMaxFloat(25)}, {0.5f, MinMaxFloat(10)}};
    ps->gameObject()->SetActive(true);
    game.RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 25);
    game.RunFor(0.4);
    EXPECT_EQ(ps->particleCount(), 25);
    game.RunFor(0.2);
    EXPECT_EQ(ps->particleCount(), 35);
}

// Particles owed are rarely a whole number per frame, so the remainder has to carry over to the
// next one. If it were dropped, a low rate such as 7 would fall far short of its count; the
// tolerance allows for one particle still owed.
TEST(ParticleEmission, RateOverTimeEmitsThatManyInASecond) {
    for (float rate : {7.0f, 30.0f, 250.0f}) {
        SCOPED_TRACE(rate);
        HeadlessEngine game;
        ParticleSystem* ps = MakeSystem();
        // The limit must stay above the highest rate tried, 250, or the pool and not the rate
        // would decide the count.
        ps->main.maxParticles = 1000;
        ps->emission.rateOverTime = rate;
        ps->gameObject()->SetActive(true);
        game.RunFor(1.0);
        EXPECT_NEAR(ps->particleCount(), rate, 1.0);
    }
}

// Burst times count from the start of each cycle. With a 0.5 s cycle the fifth burst would come at
// 2.1 s, after the run ends, so four bursts of 4 give 16, all still alive.
TEST(ParticleEmission, ALoopingSystemRepeatsItsBurstsEachCycle) {
    HeadlessEngine game;
    ParticleSystem* ps = MakeSystem();
    ps->main.duration = 0.5f;
    ps->emission.bursts = {{0.1f, MinMaxFloat(4)}};
    ps->gameObject()->SetActive(true);
    game.RunFor(1.95);  // bursts at 0.1, 0.6, 1.1 and 1.6 s
    EXPECT_EQ(ps->particleCount(), 16);
}

// At 0.45 s the 0.2 s duration is long over, yet the system still counts as playing because its
// particles live until 0.5 s. It becomes stopped by itself once the last one is gone, with no call
// to Stop.
TEST(ParticleLifetime, ParticlesDieAtTheirLifetimeAndAOneShotThenStops) {
    HeadlessEngine game;
    ParticleSystem* ps = MakeSystem();
    ps->main.looping = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts = {{0, MinMaxFloat(20)}};
    ps->gameObject()->SetActive(true);
    game.RunFor(0.45);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    game.RunFor(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_TRUE(ps->isStopped());
}

// Playing and alive are separate states here: after Stop the system no longer plays but stays
// alive while particles remain. At 100 a second, 0.3 s gives about 30, and the 0.6 s run after
// Stop outlasts their 0.5 s lifetime.
TEST(ParticleControl, StopEndsEmissionAndLetsParticlesFinishUnlessCleared) {
    HeadlessEngine game;
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 100;
    ps->gameObject()->SetActive(true);
    game.RunFor(0.3);
    ps->Stop();
    const int atStop = ps->particleCount();
    EXPECT_GT(atStop, 20);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    game.RunFor(0.1);
    EXPECT_LE(ps->particleCount(), atStop) << "no new particles after Stop";
    game.RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());

    // Play works again after a full stop. Particles must exist before the clearing Stop, or the
    // zero count after it would prove nothing, hence the ASSERT.
    ps->Play();
    game.RunFor(0.2);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleControl, PauseFreezesParticlesInPlaceAndPlayResumes) {
    HeadlessEngine game;
    ParticleSystem* ps = MakeSystem();
    // A speed is needed so that a simulation still running during the pause would show as a
    // changed position.
    ps->main.startSpeed = 3;
    ps->emission.rateOverTime = 40;
    ps->gameObject()->SetActive(true);
    game.RunFor(0.5);
    ps->Pause();
    const int count = ps->particleCount();
    const Vector3 first = ps->particles().front().position;
    game.RunFor(1.0);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_TRUE(Vec3::Equal(ps->particles().front().position, first));
    EXPECT_EQ(FrameDrawLists::billboards.quads.size(), static_cast<size_t>(count))
        << "paused particles stay drawn";
    ps->Play();
    // A quarter of a second at 40 a second adds about 10, and with the 10 s lifetime none has died
    // to hide them.
    game.RunFor(0.25);
    EXPECT_GT(ps->particleCount(), count);
}

TEST(ParticleTime, GameTimeScaleZeroFreezesUnlessTheSystemUsesRealTime) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        HeadlessEngine game;
        ParticleSystem* ps = MakeSystem();
        ps->main.useUnscaledTime = unscaled;
        ps->emission.rateOverTime = 50;
        ps->gameObject()->SetActive(true);
        Time::timeScale = 0;
        game.RunFor(1.0);
        // One comparison serves both passes: on real time about 50 particles appear, more than 40,
        // while on frozen game time none are emitted and the comparison is false.
        EXPECT_EQ(ps->particleCount() > 40, unscaled);
        // The scale is a static value, so it is set back before the next pass or test uses it.
        Time::timeScale = 1;
    }
}

// Burst, rate and a direct Emit all ask for far more than 50, so each way of emitting has to
// respect the limit. What does not fit is dropped, and the pool is not enlarged for it.
TEST(ParticlePool, NeverGrowsPastItsMaximum) {
    HeadlessEngine game;
    ParticleSystem* ps = MakeSystem();
    ps->main.maxParticles = 50;
    ps->emission.rateOverTime = 1000;
    ps->emission.bursts = {{0, MinMaxFloat(500)}};
    ps->gameObject()->SetActive(true);
    // The capacity is read once the system is active and before its first frame, to compare with
    // after the overflow. It may be larger than the limit, so the live count is checked
    // separately.
    const size_t capacity = ps->poolCapacity();
    EXPECT_GE(capacity, 50u);
    for (int i = 0; i < 120; ++i) {
        game.RunFrames(1);
        ASSERT_LE(ps->particleCount(), 50);
    }
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 50);
    EXPECT_EQ(ps->poolCapacity(), capacity) << "the pool was sized once";
}

TEST(ParticleStopAction, DisableOrDestroyOnceTheLastParticleDies) {
    for (ParticleStopAction action : {ParticleStopAction::Disable, ParticleStopAction::Destroy}) {
        SCOPED_TRACE(static_cast<int>(action));
        HeadlessEngine game;
        ParticleSystem* ps = MakeSystem();
        ps->main.looping = false;
        ps->main.duration = 0.1f;
        ps->main.startLifetime = 0.3f;
        ps->main.stopAction = action;
        ps->emission.bursts = {{0, MinMaxFloat(5)}};
        // A Ref tests false once its object is destroyed, which a raw pointer could not show. The
        // raw ps is not touched after this for the same reason.
        Ref<GameObject> object = ps->gameObject();
        object->SetActive(true);
        // At 0.2 s emission is over but the particles live until 0.3 s, so the action must still
        // wait. By 0.5 s it has to have run.
        game.RunFor(0.2);
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->activeSelf());
        game.RunFor(0.3);
        if (action == ParticleStopAction::Disable) {
            ASSERT_TRUE(object);
            EXPECT_FALSE(object->activeSelf());
        } else {
            EXPECT_FALSE(object);
        }
    }
}

// A Point shape and zero speed put each particle exactly on its emitter, so quads can be told
// apart by centre alone. The first frame emits, and the second draws after both emitters have
// moved.
TEST(ParticleDraw, LiveParticlesBecomeBillboardsWhereTheyAre) {
    HeadlessEngine game;
    ParticleSystem* world = MakeSystem("world");
    world->main.startSpeed = 0;
    world->main.startColor = Color{1, 0, 0, 1};
    world->shape.type = ParticleShapeType::Point;
    world->emission.bursts = {{0, MinMaxFloat(3)}};
    world->transform()->SetPosition({5, 0, 0});
    world->gameObject()->SetActive(true);

    ParticleSystem* local = MakeSystem("local");
    local->main.startSpeed = 0;
    local->main.simulationSpace = ParticleSimulationSpace::Local;
    local->shape.type = ParticleShapeType::Point;
    local->render.textureKind = ParticleTexture::None;
    local->emission.bursts = {{0, MinMaxFloat(2)}};
    local->gameObject()->SetActive(true);

    game.RunFrames(1);
    world->transform()->SetPosition({-5, 0, 0});  // world particles stay behind
    local->transform()->SetPosition({0, 3, 0});   // local ones ride along
    game.RunFrames(1);

    const auto& quads = FrameDrawLists::billboards.quads;
    ASSERT_EQ(quads.size(), 5u);
    // Quads are counted by place, so the order in which the two systems add theirs does not
    // matter.
    int atWorld = 0, atLocal = 0;
    for (const auto& q : quads) {
        if (Vec3::Equal(q.center, {5, 0, 0})) {
            ++atWorld;
            EXPECT_EQ(q.texture, ParticleTextures::SoftDisc().get());
            EXPECT_EQ(q.color, (Color{1, 0, 0, 1}));
        }
        if (Vec3::Equal(q.center, {0, 3, 0})) {
            ++atLocal;
            EXPECT_EQ(q.texture, nullptr);
        }
        // Neither system sets a size, so both show the default start size.
        EXPECT_FLOAT_EQ(q.size.x, 0.2f);
    }
    EXPECT_EQ(atWorld, 3);
    EXPECT_EQ(atLocal, 2);
}

// The curves multiply the start values. Halfway through a 1 s life the size is 2 * 0.5 = 1 and
// alpha is 1 * 0.5 = 0.5; the tolerances cover the extra frame run before the half second.
TEST(ParticleDraw, CurvesShapeSizeAndColourOverLife) {
    HeadlessEngine game;
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 1;
    ps->main.startSize = 2;
    ps->lifetime.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    ps->lifetime.colorOverLifetime.keys = {{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}};
    ps->emission.bursts = {{0, MinMaxFloat(1)}};
    ps->gameObject()->SetActive(true);
    game.RunFrames(1);
    game.RunFor(0.5);
    ASSERT_EQ(FrameDrawLists::billboards.quads.size(), 1u);
    const BillboardQuad& q = FrameDrawLists::billboards.quads.front();
    EXPECT_NEAR(q.size.x, 1.0f, 0.05f);
    EXPECT_NEAR(q.color.a, 0.5f, 0.03f);
}

// The same seed is used twice: once to record the first value, once before the system is made and
// run. The speed range forces random draws for 50 particles, and a single draw from the shared
// generator would shift the value read at the end.
TEST(ParticleRandom, SystemsDrawFromTheirOwnGeneratorNotTheGames) {
    HeadlessEngine game;
    Random::InitState(99);
    const float expected = Random::value();
    Random::InitState(99);
    ParticleSystem* ps = MakeSystem();
    ps->main.startSpeed = MinMaxFloat(1, 5);
    ps->emission.bursts = {{0, MinMaxFloat(50)}};
    ps->gameObject()->SetActive(true);
    game.RunFrames(2);
    EXPECT_EQ(Random::value(), expected);
}

TEST(ParticleTextures, TheSoftDiscIsOpaqueInTheMiddleAndClearAtTheRim) {
    HeadlessEngine game;
    auto disc = ParticleTextures::SoftDisc();
    ASSERT_TRUE(disc);
    EXPECT_GT(disc->GetPixel(32, 32).a, 0.95f);
    EXPECT_LT(disc->GetPixel(0, 32).a, 0.05f);
    EXPECT_LT(disc->GetPixel(0, 0).a, 0.01f);
    // Sixteen pixels off the middle red is still full, so the fade there is carried by alpha and
    // not by darkening the colour.
    EXPECT_EQ(disc->GetPixel(48, 32).r, 1.0f);
}
