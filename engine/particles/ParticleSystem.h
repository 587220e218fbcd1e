// CPU particles: emission by rate and bursts from a shape, simple motion, drawn as camera-facing quads.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/particles/ParticleCurves.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BillboardDrawList;
class ParticleSystemModule;
class Texture2D;

enum class ParticleSimulationSpace {
    /// Particles move with the system's transform.
    Local,
    /// Particles stay where they were born when the system moves.
    World,
};

/// What happens once a system has stopped and its last particle has died.
enum class ParticleStopAction { None, Disable, Destroy };

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

enum class ParticleShapeType {
    /// From the origin, within `angle` of `direction`.
    Point,
    /// From inside a ball of `radius`, outwards.
    Sphere,
    /// From inside the half ball on the `direction` side, outwards.
    Hemisphere,
    /// From a disc of `radius` across `direction`, within `angle` of it.
    Cone,
    /// From inside a box of `boxSize`, within `angle` of `direction`.
    Box,
};

struct ParticleBurst {
    /// Seconds after the start of each cycle of the system.
    float time = 0;
    /// Particles per burst; a range draws the count.
    MinMaxFloat count{10};
    /// Repeats of the burst, `interval` seconds apart.
    int cycles = 1;
    float interval = 0.1f;
};

struct ParticleMainModule {
    /// Seconds of one cycle of emission.
    float duration = 1;
    bool looping = true;
    /// Seconds before emission begins, drawn at each Play.
    MinMaxFloat startDelay{0};
    /// Seconds a particle lives.
    MinMaxFloat startLifetime{1};
    /// World units per second along the emission direction.
    MinMaxFloat startSpeed{2};
    /// World units across.
    MinMaxFloat startSize{0.2f};
    /// Degrees of roll.
    MinMaxFloat startRotation{0};
    MinMaxColor startColor{Color::White()};
    /// Times 9.81 world units per second squared, downwards.
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    /// Live particles never exceed this; the pool is sized to it when the system wakes.
    int maxParticles = 200;
    /// Plays whenever the object is switched on.
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
    /// Real time instead of game time (effects over a paused game).
    bool useUnscaledTime = false;
    float simulationSpeed = 1;
};

struct ParticleEmissionModule {
    bool enabled = true;
    /// Particles per second while emitting.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    ParticleShapeType type = ParticleShapeType::Cone;
    /// Main direction in the system's local space (normalised on use).
    Vector3 direction{0, 1, 0};
    /// Degrees of spread from `direction` (Point, Cone, Box); 180 sprays every way.
    float angle = 25;
    float radius = 0.5f;
    Vector3 boxSize{1, 1, 1};
};

struct ParticleLifetimeModule {
    /// Multiplies the start size over each particle's life.
    FloatCurve sizeOverLifetime;
    /// Multiplies the start colour over each particle's life.
    ColorGradient colorOverLifetime;
    /// Fraction of speed lost per second (0 keeps it).
    float drag = 0;
    /// Degrees per second of roll.
    MinMaxFloat angularVelocity{0};
};

enum class ParticleTexture {
    /// The soft round disc made in code.
    SoftDisc,
    /// Flat colour quads (confetti).
    None,
    /// `texture` below.
    Custom,
};

struct ParticleRenderModule {
    ParticleTexture textureKind = ParticleTexture::SoftDisc;
    std::shared_ptr<Texture2D> texture;
    bool additive = false;
};

/// Every setting of a system, as presets store them.
struct ParticleSettings {
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleLifetimeModule lifetime;
    ParticleRenderModule render;
};

struct Particle {
    /// World or local position, as the simulation space says.
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float angularVelocity = 0;
    Color color;
};

class ParticleSystem : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleLifetimeModule lifetime;
    ParticleRenderModule render;
    /// Seed of this system's own random draws (0: taken from its instance id); effects never disturb the
    /// game's seeded generator.
    uint32_t randomSeed = 0;

    ParticleSystem();
    ~ParticleSystem() override;

    /// Copies every setting in; the pool is resized if the maximum grew.
    void Apply(const ParticleSettings& settings);
    ParticleSettings settings() const;
    /// Applies `assets/particles/<name>.json`; false (with a warning) when it cannot be read.
    bool LoadPreset(const std::string& name);

    /// Starts emitting from the beginning, or resumes a paused system.
    void Play();
    /// Stops emitting; the live particles finish their lives unless asked to be cleared.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Freezes the system and its particles where they are; they stay drawn. `Play` resumes.
    void Pause();
    /// Removes every live particle at once.
    void Clear();
    /// Emits `count` particles now (capped by the pool), playing or not.
    void Emit(int count);
    /// Advances the system by `seconds` as if that much time had passed (warm-ups and tests).
    void Simulate(float seconds);

    /// Emitting, or finishing a cycle that has not been stopped.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    /// Playing, or with particles still alive.
    bool isAlive() const { return state_ != State::Stopped || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Particles the pool holds without growing.
    size_t poolCapacity() const { return particles_.capacity(); }

    /// One step of `seconds` (already scaled); the particle module calls it each frame.
    void Step(float seconds);
    /// Appends one camera-facing quad per live particle.
    void WriteBillboards(BillboardDrawList& list) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    float Draw();
    void Reserve();
    void Restart();
    void EmitOne();
    void EmitOver(float from, float to);
    void RunStopAction();
    const Texture2D* TextureToDraw() const;

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    /// Seconds since Play, start delay included.
    float elapsed_ = 0;
    float startDelay_ = 0;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    bool stopActionDue_ = false;
    uint64_t rng_ = 0;
    ParticleSystemModule* module_ = nullptr;
};
