// The fixed logic tick: game logic sees the same frames at 30, 60 and 120 drawn frames a second.
#include "engine/core/DrawLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

/// Per-frame rules of the kind the games write: a meter that grows by frame time, an effect on every
/// tenth frame, a timed sequence, and physics steps.
class Rules : public Component {
public:
    double power = 0;
    int everyTenth = 0;
    int updates = 0;
    int fixedSteps = 0;
    int64_t sequenceEndFrame = -1;
    std::vector<float> deltas;

    void Start() override { StartCoroutine(Sequence()); }
    void Update() override {
        ++updates;
        power += Time::deltaTime * 2.5;
        if (Time::frameCount % 10 == 0) ++everyTenth;
        if (deltas.size() < 8) deltas.push_back(Time::deltaTime);
    }
    void FixedUpdate() override { ++fixedSteps; }

private:
    Routine Sequence() {
        co_await Wait(1.5f);
        sequenceEndFrame = Time::frameCount;
    }
};

struct Outcome {
    double power;
    int everyTenth, updates, fixedSteps;
    int64_t sequenceEndFrame, frameCount;
    double realtime, time;
};

Outcome RunRules(double drawnHz, double seconds) {
    HeadlessEngine headless({.persistent = false, .drawnHz = drawnHz});
    Rules* rules = GameObject::Create("Rules")->AddComponent<Rules>();
    headless.RunFor(seconds);
    for (float d : rules->deltas)
        EXPECT_FLOAT_EQ(d, 1.0f / 60.0f) << "at " << drawnHz << " Hz";
    return {rules->power,
            rules->everyTenth,
            rules->updates,
            rules->fixedSteps,
            rules->sequenceEndFrame,
            Time::frameCount,
            Time::realtimeSinceStartup,
            Time::time};
}

TEST(LogicTick, TheRulesGiveTheSameResultAtEveryDrawnRate) {
    const Outcome at60 = RunRules(60, 3.0);
    EXPECT_EQ(at60.frameCount, 180);
    EXPECT_EQ(at60.updates, 180);
    EXPECT_EQ(at60.fixedSteps, 150) << "0.02 s physics steps: five in every six frames";
    EXPECT_EQ(at60.everyTenth, 18);
    EXPECT_NEAR(at60.power, 7.5, 1e-4);
    EXPECT_EQ(at60.sequenceEndFrame, 91);
    for (double hz : {30.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        const Outcome o = RunRules(hz, 3.0);
        EXPECT_EQ(o.frameCount, at60.frameCount);
        EXPECT_EQ(o.updates, at60.updates);
        EXPECT_EQ(o.fixedSteps, at60.fixedSteps);
        EXPECT_EQ(o.everyTenth, at60.everyTenth);
        EXPECT_DOUBLE_EQ(o.power, at60.power);
        EXPECT_EQ(o.sequenceEndFrame, at60.sequenceEndFrame);
        EXPECT_NEAR(o.time, at60.time, 1e-9);
    }
}

TEST(LogicTick, DrawnFramesRunTheLogicFramesTheirTimeMakesDue) {
    HeadlessEngine headless({.persistent = false});
    Engine& engine = headless.engine();
    // Start-up: the first drawn frames run a logic frame each without waiting for the tick, and the
    // borrowed time is paid back before the next one.
    for (int i = 0; i < Engine::kStartupLogicFrames; ++i)
        engine.Frame(0.001);
    EXPECT_EQ(Time::frameCount, Engine::kStartupLogicFrames);
    double real = 0.001 * Engine::kStartupLogicFrames;
    while (real + 1e-9 < (Engine::kStartupLogicFrames + 1) / 60.0) {
        EXPECT_EQ(Time::frameCount, Engine::kStartupLogicFrames);
        engine.Frame(1.0 / 120.0);
        real += 1.0 / 120.0;
    }
    EXPECT_EQ(Time::frameCount, Engine::kStartupLogicFrames + 1);
    engine.Frame(1.0 / 120.0);
    EXPECT_EQ(Time::frameCount, Engine::kStartupLogicFrames + 1);
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(Time::frameCount, Engine::kStartupLogicFrames + 3);

    // A long hitch catches up four frames and drops the rest of whole steps; the real clock keeps it all.
    const double realBefore = Time::realtimeSinceStartup, gameBefore = Time::unscaledTime;
    engine.Frame(1.0);
    const int64_t before = Engine::kStartupLogicFrames + 3;
    EXPECT_EQ(Time::frameCount, before + Engine::kMaxLogicFramesPerDraw);
    EXPECT_NEAR(Time::unscaledTime - gameBefore, Engine::kMaxLogicFramesPerDraw / 60.0, 1e-9);
    EXPECT_NEAR(engine.droppedSeconds(), 1.0 - Engine::kMaxLogicFramesPerDraw / 60.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup - realBefore, 1.0, 1e-6);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Time::frameCount, before + 1 + Engine::kMaxLogicFramesPerDraw) << "no backlog after the drop";

    // Bad frame times count as no time.
    for (double bad :
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        engine.Frame(bad);
    EXPECT_EQ(Time::frameCount, before + 1 + Engine::kMaxLogicFramesPerDraw);
}

/// Logic writes one overlay quad a frame; the draw phase appends two of its own, as the UI does.
class OverlayWriter : public Component {
public:
    void LateUpdate() override { FrameDrawLists::overlay.AddRect({0, 0}, {1, 1}, Color::White()); }
};
class DrawPhaseWriter : public EngineModule {
public:
    std::vector<size_t> seen;
    void Run(EnginePhase phase) override {
        if (phase != EnginePhase::Draw) return;
        FrameDrawLists::overlay.AddRect({0, 0}, {2, 2}, Color::White());
        FrameDrawLists::overlay.AddRect({0, 0}, {3, 3}, Color::White());
        seen.push_back(FrameDrawLists::overlay.quads.size());
    }
};

TEST(LogicTick, EveryDrawnFrameDrawsTheLastLogicFramesListsOnce) {
    for (double hz : {30.0, 60.0, 120.0}) {
        SCOPED_TRACE(hz);
        HeadlessEngine headless({.persistent = false, .drawnHz = hz});
        GameObject::Create("Writer")->AddComponent<OverlayWriter>();
        auto* draw = headless.engine().AddModule(std::make_unique<DrawPhaseWriter>());
        headless.RunFrames(12);
        ASSERT_EQ(draw->seen.size(), 12u) << "one draw per drawn frame";
        for (size_t n : draw->seen)
            EXPECT_EQ(n, 3u) << "a frame without logic draws the same lists, not twice the UI";
    }
}

TEST(LogicTick, ADrawnRateThatIsNoRateRunsAtSixty) {
    for (double bad : {0.0, -30.0, std::numeric_limits<double>::quiet_NaN()}) {
        HeadlessEngine headless({.persistent = false, .drawnHz = bad, .expectedMistakes = {"is not a rate"}});
        headless.RunFrames(10);
        EXPECT_EQ(Time::frameCount, 10);
    }
}

TEST(LogicTick, TimeScaleScalesTheLogicStep) {
    HeadlessEngine headless({.persistent = false, .drawnHz = 120});
    Time::timeScale = 0.5f;
    headless.RunFrames(8);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 60.0f);
    EXPECT_NEAR(Time::time, 4 / 120.0, 1e-9);
}

}  // namespace

/// Counts its draws; the first one adds a module of a lower order, which lands ahead of it in the list.
struct LazyAdder : EngineModule {
    Engine* engine = nullptr;
    int draws = 0;
    DrawPhaseWriter* added = nullptr;
    int order() const override { return 10; }
    void Run(EnginePhase phase) override {
        if (phase != EnginePhase::Draw) return;
        ++draws;
        if (!added) added = engine->AddModule(std::make_unique<DrawPhaseWriter>());
    }
};

TEST(LogicTick, AModuleAddedAheadOfTheRunningOneLeavesThatOneRunningOnce) {
    HeadlessEngine headless({.persistent = false});
    auto* adder = headless.engine().AddModule(std::make_unique<LazyAdder>());
    adder->engine = &headless.engine();
    headless.RunFrames(3);
    EXPECT_EQ(adder->draws, 3) << "one draw a frame, the frame that added a module too";
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->seen.size(), 2u) << "the new module draws from the next frame on";
}
