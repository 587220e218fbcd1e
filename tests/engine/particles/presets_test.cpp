// Particle presets: the authored files read cleanly, and bad values warn and keep defaults.
#include "engine/core/GameObject.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

// Checks particle presets from two sides: the named ones are loaded into a live system and played,
// and small JSON texts are parsed straight into settings. The tests share no state; each makes its
// own engine or settings, and a log capture opened before the load records the warnings. The rule
// behind them is that a refused value is reported in the log and leaves the default, or the
// system's earlier value, in place. Parsing needs no engine, while emission needs one to let time
// pass.
TEST(ParticlePresetFiles, EveryPresetReadsWithoutAWarningAndEmits) {
    HeadlessEngine game;
    const auto names = ParticlePresets::Names();
    // Without these names an empty list would pass, since the loop below would have nothing to
    // check.
    for (const char* required : {"blood_splash", "blood_pool", "confetti", "dust_puff", "sparkle", "splash"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        GameObject* g = GameObject::Create(name);
        auto* ps = g->AddComponent<ParticleSystem>();
        ASSERT_TRUE(ps->LoadPreset(name));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        ps->Play();
        // Each preset must have live particles 0.3 s after Play, so one with a longer start delay,
        // or whose particles are all gone by then, fails here.
        game.RunFor(0.3);
        EXPECT_GT(ps->particleCount(), 0);
        EXPECT_LE(ps->particleCount(), ps->main.maxParticles);
    }
}

TEST(ParticlePresetFiles, AMissingPresetWarnsAndLeavesTheSystemAsItWas) {
    HeadlessEngine game;
    LogCapture log;
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // A marker set before the failed load: if loading reset the settings first and looked for the
    // preset afterwards, the 7 would be lost.
    ps->main.maxParticles = 7;
    EXPECT_FALSE(ps->LoadPreset("no_such_effect"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_effect"));
    EXPECT_EQ(ps->main.maxParticles, 7);
}

TEST(ParticlePresetValues, ReadFromTheirShortForms) {
    const ParticleSettings s = ParticlePresets::FromJson(Json::parse(R"({
        "main": {"startLifetime": [0.5, 2], "startSize": 0.3, "startColor": ["#FF0000", [0, 0, 1]],
                 "simulationSpace": "local", "stopAction": "destroy", "maxParticles": 33, "looping": false},
        "emission": {"rateOverTime": 4, "bursts": [{"time": 0.25, "count": [3, 5], "cycles": 2, "interval": 0.5}]},
        "shape": {"type": "box", "boxSize": [1, 2, 3], "direction": [0, 0, 1]},
        "sizeOverLifetime": [[1, 0], [0, 1]],
        "colorOverLifetime": [[0, "#FFFFFF80"]],
        "render": {"texture": "none", "additive": true}})"));
    EXPECT_FLOAT_EQ(s.main.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(s.main.startLifetime.max, 2.0f);
    // A single number stands for a range whose ends are equal, so 0.3 gives both min and max. A
    // pair such as [0.5, 2] gives the two ends.
    EXPECT_FLOAT_EQ(s.main.startSize.min, 0.3f);
    EXPECT_FLOAT_EQ(s.main.startSize.max, 0.3f);
    // Hex text and a list of three numbers are both accepted, and alpha becomes 1 when left out.
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(s.main.startColor.min, (Color{1, 0, 0, 1}));
    EXPECT_EQ(s.main.startColor.max, (Color{0, 0, 1, 1}));
    EXPECT_EQ(s.main.simulationSpace, ParticleSimulationSpace::Local);
    EXPECT_EQ(s.main.stopAction, ParticleStopAction::Destroy);
    EXPECT_EQ(s.main.maxParticles, 33);
    EXPECT_FALSE(s.main.looping);
    // An ASSERT, because the lines below index the first burst and would read past an empty list.
    ASSERT_EQ(s.emission.bursts.size(), 1u);
    EXPECT_EQ(s.emission.bursts[0].cycles, 2);
    EXPECT_FLOAT_EQ(s.emission.bursts[0].count.max, 5.0f);
    EXPECT_EQ(s.shape.type, ParticleShapeType::Box);
    EXPECT_TRUE(Vec3::Equal(s.shape.boxSize, {1, 2, 3}));
    ASSERT_EQ(s.lifetime.sizeOverLifetime.keys.size(), 2u);
    // The text lists time 1 before time 0. Once sorted the curve falls from 1 to 0, so a quarter
    // of the way along it gives 0.75.
    EXPECT_FLOAT_EQ(s.lifetime.sizeOverLifetime.Evaluate(0.25f), 0.75f) << "keys sorted by time";
    // Hex 80 is 128 of 255, about 0.502. With a single key the same alpha holds over the whole
    // life.
    EXPECT_NEAR(s.lifetime.colorOverLifetime.Evaluate(0.5f).a, 0.5f, 0.01f);
    EXPECT_EQ(s.render.textureKind, ParticleTexture::None);
    EXPECT_TRUE(s.render.additive);
}

TEST(ParticlePresetValues, BadValuesWarnAndKeepTheDefault) {
    struct Case {
        const char* json;
        // Text the warning must contain, so that the log names the setting at fault. Keys are
        // case-sensitive: 'startLifeTime' is unknown, although 'startLifetime' exists.
        const char* warning;
    };
    const Case cases[] = {
        {R"({"main": {"maxParticles": -5}})", "maxParticles"},
        {R"({"main": {"startLifetime": [2, 1]}})", "startLifetime"},
        {R"({"main": {"startColor": "red"}})", "startColor"},
        {R"({"main": {"simulationSpace": "galaxy"}})", "simulationSpace"},
        {R"({"main": {"startLifeTime": 3}})", "unknown setting 'startLifeTime'"},
        {R"({"emission": {"bursts": {"time": 0}}})", "bursts"},
        {R"({"shape": {"direction": [0, 0, 0]}})", "direction"},
        {R"({"sizeOverLifetime": [[2, 1]]})", "size key"},
        {R"({"main": 5})", "'main' is not an object"},
        {R"([1, 2])", "not an object"},
    };
    const ParticleSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        const ParticleSettings s = ParticlePresets::FromJson(Json::parse(c.json), "bad");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        // These fields are compared in every case, not just the one that was bad, so a refused
        // value must not disturb its neighbours either.
        EXPECT_EQ(s.main.maxParticles, defaults.main.maxParticles);
        EXPECT_FLOAT_EQ(s.main.startLifetime.max, defaults.main.startLifetime.max);
        EXPECT_EQ(s.emission.bursts.size(), 0u);
        EXPECT_TRUE(Vec3::Equal(s.shape.direction, defaults.shape.direction));
    }
}
