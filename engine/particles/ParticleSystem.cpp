// Particle emission and motion; the pool is reserved when the system wakes, so playing never allocates.
#include "engine/particles/ParticleSystem.h"

#include "engine/core/DrawLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystemModule.h"
#include "engine/particles/ParticleTextures.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs one effect through its life: Restart resets the clock, Step ages and moves the live
// particles and then asks EmitOver for the births that fall in the same time window, and
// WriteBillboards turns the survivors into quads. Playback state and emission are tracked apart,
// so a stopped system still moves its remaining particles until they die. The stop action waits
// until the system is stopped and empty. Awake must seed the generator before anything is drawn,
// and a world-space particle leaves the emitter's space at birth while a local one is converted
// only for drawing.
constexpr float kGravity = 9.81f;
/// Longest single simulation step of `Simulate`, seconds.
constexpr float kMaxSimulateStep = 1.0f / 30.0f;
/// At most this many cycles of a looping system are replayed in one step (a long hitch).
constexpr int kMaxCyclesPerStep = 8;

/// A unit vector within `degrees` of `axis`, uniform over that cap of the sphere.
Vector3 InCone(const Vector3& axis, float degrees, float u, float v) {
    // Equal steps in height along the axis cover equal areas of a sphere, so a uniform z between
    // cosMax and 1 spreads directions evenly. For 90 degrees cosMax is 0: u = 0 gives the axis
    // itself and u = 1 a vector at right angles to it. `axis` must be a unit vector.
    const float cosMax = std::cos(Mathf::Clamp(degrees, 0.0f, 180.0f) * Mathf::Deg2Rad);
    const float z = 1 - u * (1 - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const float phi = 2 * Mathf::PI * v;
    // The helper must not be parallel to the axis, or the cross product would vanish and leave no
    // sideways direction.
    const Vector3 helper = std::abs(axis.y) < 0.99f ? Vec3::up : Vec3::right;
    const Vector3 t = Vec3::Normalized(Vec3::Cross(helper, axis));
    const Vector3 b = Vec3::Cross(axis, t);
    return t * (r * std::cos(phi)) + b * (r * std::sin(phi)) + axis * z;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (module_) module_->Remove(this);
}

float ParticleSystem::Draw() {
    // xorshift64*: cheap, and private to the system.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result is at
    // least 0 and below 1.
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / 16777216.0f;
}

// Called again from Restart and Emit because maxParticles may have changed since waking. Capacity
// only grows; a lower limit takes effect through the checks on emission.
void ParticleSystem::Reserve() {
    main.maxParticles = std::max(0, main.maxParticles);
    if (particles_.capacity() < static_cast<size_t>(main.maxParticles))
        particles_.reserve(static_cast<size_t>(main.maxParticles));
}

// Replaces the settings only. Live particles and the playback state carry on under the new values.
void ParticleSystem::Apply(const ParticleSettings& s) {
    main = s.main;
    emission = s.emission;
    shape = s.shape;
    lifetime = s.lifetime;
    render = s.render;
    Reserve();
}

ParticleSettings ParticleSystem::settings() const {
    return {main, emission, shape, lifetime, render};
}

bool ParticleSystem::LoadPreset(const std::string& name) {
    auto preset = ParticlePresets::Load(name);
    if (!preset) return false;
    Apply(*preset);
    return true;
}

void ParticleSystem::Awake() {
    // A non-zero randomSeed gives a repeatable sequence; with 0 the seed comes from the instance
    // ID, so that systems differ.
    const uint32_t seed = randomSeed ? randomSeed : static_cast<uint32_t>(GetInstanceID()) * 2654435761u;
    rng_ = 0x9E3779B97F4A7C15ull ^ seed;
    // A xorshift state of zero would stay zero forever.
    if (rng_ == 0) rng_ = 1;
    Reserve();
}

void ParticleSystem::OnEnable() {
    if (!module_) module_ = ParticleSystemModule::Get();
    if (module_) module_->Add(this);
    // Runs on every enable, not just the first, so a reused effect plays again from the start.
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (module_) module_->Remove(this);
    // A switched-off effect starts clean when it is switched on again (pooled effects rely on it).
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    stopActionDue_ = false;
}

// Particles from an earlier run are left alive and count towards the limit. The start delay is
// drawn afresh for each run.
void ParticleSystem::Restart() {
    Reserve();
    elapsed_ = 0;
    cycleTime_ = 0;
    rateCarry_ = 0;
    startDelay_ = std::max(0.0f, main.startDelay.Evaluate(Draw()));
    emitting_ = true;
    state_ = State::Playing;
    stopActionDue_ = true;
}

// Resuming from a pause keeps the clock and the emission flag, a playing system is left alone, and
// just a stopped one starts over.
void ParticleSystem::Play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    Restart();
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    // Armed only on a real change of state, so a second Stop after the action has run does not
    // trigger it again.
    if (state_ != State::Stopped) stopActionDue_ = true;
    emitting_ = false;
    state_ = State::Stopped;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Pause() {
    // Pausing a system with nothing to show would make a later Play resume an empty, silent cycle.
    if (state_ == State::Stopped && particles_.empty()) return;
    state_ = State::Paused;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && emitting_;
}

// Works in any playback state and ignores the emission module; a count beyond the free room is cut
// short.
void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(main.maxParticles); ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    if (particles_.size() >= static_cast<size_t>(main.maxParticles)) return;
    Vector3 dir = Vec3::Normalized(shape.direction);
    if (dir == Vec3::zero) dir = Vec3::up;
    Vector3 pos = Vec3::zero;
    // Draws points in the enclosing cube until one lies in the unit ball, which keeps the spread
    // even. After 16 misses it settles for the centre.
    auto insideBall = [this] {
        for (int tries = 0; tries < 16; ++tries) {
            Vector3 v(Draw() * 2 - 1, Draw() * 2 - 1, Draw() * 2 - 1);
            if (Vec3::SqrMagnitude(v) <= 1) return v;
        }
        return Vec3::zero;
    };
    switch (shape.type) {
        case ParticleShapeType::Point:
            dir = InCone(dir, shape.angle, Draw(), Draw());
            break;
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            pos = insideBall() * shape.radius;
            // Mirrors a point from the wrong half across the base plane: with dir (0, 1, 0), a
            // height of -0.5 has dot product -0.5 and becomes +0.5.
            if (shape.type == ParticleShapeType::Hemisphere && Vec3::Dot(pos, dir) < 0)
                pos -= 2 * Vec3::Dot(pos, dir) * dir;
            const Vector3 out = Vec3::Normalized(pos);
            // Particles fly outwards from the centre. A point at the centre, as with radius 0, has
            // no outward direction and gets a random one over the whole or half sphere.
            dir = out != Vec3::zero
                      ? out
                      : InCone(dir, shape.type == ParticleShapeType::Sphere ? 180.0f : 90.0f, Draw(), Draw());
            break;
        }
        case ParticleShapeType::Cone: {
            const Vector3 across = InCone(dir, 90, 1, Draw());  // a unit vector at right angles to dir
            // The square root evens out the disc: half the radius encloses a quarter of the area,
            // and a draw of 0.25 lands exactly there.
            pos = across * (shape.radius * std::sqrt(Draw()));
            dir = InCone(dir, shape.angle, Draw(), Draw());
            break;
        }
        case ParticleShapeType::Box:
            pos = {(Draw() - 0.5f) * shape.boxSize.x, (Draw() - 0.5f) * shape.boxSize.y,
                   (Draw() - 0.5f) * shape.boxSize.z};
            dir = InCone(dir, shape.angle, Draw(), Draw());
            break;
    }
    Particle p;
    p.velocity = dir * main.startSpeed.Evaluate(Draw());
    p.position = pos;
    // Fixed in world space at birth, so later movement of the emitter does not drag these
    // particles along.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    // The floor keeps age / lifetime in WriteBillboards well defined.
    p.lifetime = std::max(0.001f, main.startLifetime.Evaluate(Draw()));
    p.size = std::max(0.0f, main.startSize.Evaluate(Draw()));
    p.rotation = main.startRotation.Evaluate(Draw());
    p.angularVelocity = lifetime.angularVelocity.Evaluate(Draw());
    p.color = main.startColor.Evaluate(Draw());
    particles_.push_back(p);
}

// Emits what falls in the window from `from` up to but not including `to`, in seconds since the
// start delay ended. Consecutive windows share an edge, so a burst on the edge fires once.
void ParticleSystem::EmitOver(float from, float to) {
    const float duration = std::max(main.duration, 0.001f);
    if (!main.looping) {
        to = std::min(to, duration);
        if (from >= duration) {
            emitting_ = false;
            return;
        }
    }
    if (emission.enabled) {
        // The fraction carries over to the next step: 50 per second over 0.03 s makes 1.5, so one
        // particle now and 0.5 kept, then two in the next step.
        rateCarry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i)
            EmitOne();
        const int firstCycle = static_cast<int>(std::floor(from / duration));
        const int lastCycle =
            std::min(static_cast<int>(std::floor(to / duration)), firstCycle + kMaxCyclesPerStep);
        // A looping window can touch several cycles, each with its own bursts; a one-shot system
        // has just cycle 0.
        for (int k = main.looping ? firstCycle : 0; k <= (main.looping ? lastCycle : 0); ++k)
            for (const ParticleBurst& b : emission.bursts)
                for (int c = 0; c < std::max(1, b.cycles); ++c) {
                    // With time 0.2 and interval 0.5 the repeats fall at 0.2, 0.7 and 1.2. In a
                    // looping system of duration 1 the third is dropped, and in cycle 2 the first
                    // fires at 2.2.
                    const float inCycle = b.time + static_cast<float>(c) * b.interval;
                    if (main.looping && inCycle >= duration) break;
                    const float at = static_cast<float>(k) * duration + inCycle;
                    if (at < from || at >= to) continue;
                    const int count = static_cast<int>(std::round(b.count.Evaluate(Draw())));
                    for (int i = 0; i < count; ++i)
                        EmitOne();
                }
    }
    cycleTime_ = main.looping ? std::fmod(to, duration) : to;
    if (!main.looping && to >= duration) emitting_ = false;
}

void ParticleSystem::Step(float seconds) {
    if (state_ == State::Paused) return;
    const float dt = seconds * main.simulationSpeed;
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;

    Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
    // Local particles move in the emitter's axes, so gravity is turned into them to keep pulling
    // down in the world.
    if (main.simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The clamp stops strong drag or a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1 - lifetime.drag * dt);
    // Removal fills the gap with the last particle. Going backwards, that one has already been
    // updated in this step, so none is skipped or moved twice.
    for (size_t i = particles_.size(); i-- > 0;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }

    // Emission follows the motion loop, so new particles start at age 0 and first move in the next
    // step. Time spent in the start delay is clipped off the window.
    if (state_ == State::Playing && emitting_) {
        const float from = elapsed_ - startDelay_;
        elapsed_ += dt;
        const float to = elapsed_ - startDelay_;
        if (to > 0) EmitOver(std::max(from, 0.0f), to);
    }
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
    if (state_ == State::Stopped && particles_.empty() && stopActionDue_) {
        // Cleared before the action runs so that it happens once per run.
        stopActionDue_ = false;
        RunStopAction();
    }
}

void ParticleSystem::Simulate(float seconds) {
    while (seconds > 0) {
        const float step = std::min(seconds, kMaxSimulateStep);
        Step(step);
        seconds -= step;
    }
}

void ParticleSystem::RunStopAction() {
    switch (main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
    }
}

const Texture2D* ParticleSystem::TextureToDraw() const {
    switch (render.textureKind) {
        case ParticleTexture::SoftDisc:
            return ParticleTextures::SoftDisc().get();
        case ParticleTexture::None:
            return nullptr;
        case ParticleTexture::Custom:
            return render.texture.get();
    }
    return nullptr;
}

// Appends to the list without clearing it, so several systems can share one.
void ParticleSystem::WriteBillboards(BillboardDrawList& list) const {
    if (particles_.empty()) return;
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? transform()->localToWorldMatrix() : Matrix4x4(1.0f);
    const Texture2D* texture = TextureToDraw();
    for (const Particle& p : particles_) {
        // Step removes particles once age reaches lifetime, so t stays below 1.
        const float t = p.age / p.lifetime;
        const Color tint = lifetime.colorOverLifetime.Evaluate(t);
        BillboardQuad q;
        // Only the centre goes through the matrix; size and rotation are taken as they are, so the
        // emitter's scale does not enlarge the quads.
        q.center = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        const float size = p.size * lifetime.sizeOverLifetime.Evaluate(t);
        q.size = {size, size};
        q.rotation = p.rotation;
        q.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        q.texture = texture;
        q.additive = render.additive;
        list.quads.push_back(q);
    }
}
