// The fixed logic tick: game logic sees the same frames at 30, 60 and 120 drawn frames a second.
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
    return {rules->power,       rules->everyTenth, rules->updates, rules->fixedSteps, rules->sequenceEndFrame,
            Time::frameCount,   Time::realtimeSinceStartup,       Time::time};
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
    engine.Frame(0.001);
    EXPECT_EQ(Time::frameCount, 1) << "the first drawn frame always runs one";
    engine.Frame(1.0 / 120.0);
    EXPECT_EQ(Time::frameCount, 1);
    engine.Frame(1.0 / 120.0);
    EXPECT_EQ(Time::frameCount, 2);
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(Time::frameCount, 4);

    // A long hitch catches up four frames and drops the rest of whole steps; the real clock keeps it all.
    const double realBefore = Time::realtimeSinceStartup, gameBefore = Time::unscaledTime;
    engine.Frame(1.0);
    EXPECT_EQ(Time::frameCount, 4 + Engine::kMaxLogicFramesPerDraw);
    EXPECT_NEAR(Time::unscaledTime - gameBefore, Engine::kMaxLogicFramesPerDraw / 60.0, 1e-9);
    EXPECT_NEAR(engine.droppedSeconds(), 1.0 - Engine::kMaxLogicFramesPerDraw / 60.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup - realBefore, 1.0, 1e-6);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Time::frameCount, 5 + Engine::kMaxLogicFramesPerDraw) << "no backlog after the drop";

    // Bad frame times count as no time.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        engine.Frame(bad);
    EXPECT_EQ(Time::frameCount, 5 + Engine::kMaxLogicFramesPerDraw);
}

TEST(LogicTick, TimeScaleScalesTheLogicStep) {
    HeadlessEngine headless({.persistent = false, .drawnHz = 120});
    Time::timeScale = 0.5f;
    headless.RunFrames(4);
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 60.0f);
    EXPECT_NEAR(Time::time, 1.0 / 60.0, 1e-9);
}

}  // namespace
