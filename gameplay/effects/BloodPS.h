// A blood pool effect put under a victim after a real-time delay and frozen there so it stays on screen.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

class BloodDecal;
class ParticleSystem;
class Transform;

/// Every delay is real time. Playing, pausing and clearing act on `ps` and the systems under it, and on the
/// flat pool under it (which spreads while playing and stops spreading when paused). A target
/// transform is read when the effect moves (after the delay), so a falling body gets its pool where it lands;
/// if it is gone by then, its position at the call is used.
class BloodPS : public Component {
public:
    /// The effect's particle system; taken from the object (or under it) when left unset.
    Ref<ParticleSystem> ps;
    /// The flat pool; taken from under the object when left unset (an effect may have none).
    Ref<BloodDecal> pool;

    /// Clears; after `delay` seconds moves to (target x, 0.01, target z) and plays.
    void Show(Transform* target, float delay);
    void Show(const Vector3& target, float delay);
    /// Clears; moves to the target raised by `yOffset`; plays; pauses 1 s later.
    void ShowYOffsetAndPause(Transform* target, float yOffset);
    void ShowYOffsetAndPause(const Vector3& target, float yOffset);
    /// Clears; after `delay` seconds moves to (target x, `yOffset`, target z) (the height is `yOffset`
    /// itself) and plays; pauses at `delay` + `pauseTime` seconds.
    void ShowAndPause(Transform* target, float delay, float yOffset, float pauseTime);
    void ShowAndPause(const Vector3& target, float delay, float yOffset, float pauseTime);
    /// Stops and clears, cancelling a show still waiting.
    void Stop();

    /// The blood template of assets/effects/effects.json ("blood": its particle layers and its "pool"), a
    /// BloodPS on its root.
    static PrefabBuilder Prefab();

protected:
    void Awake() override;

private:
    struct Target {
        Ref<Transform> transform;
        Vector3 position{0, 0, 0};
        Vector3 Read() const;
    };
    enum class Height { Ground, Raised, Fixed };

    void Begin(const Target& target, float delay, Height height, float y, float pauseAfter);
    Routine ShowRoutine(Target target, float delay, Height height, float y, float pauseAfter);
    static Target Of(Transform* t);
    void Clear();
    void Play();
    void Pause();
    /// `ps` and the systems under it, collected once per `ps` (a shot must not search the hierarchy).
    const std::vector<Ref<ParticleSystem>>& Systems();

    std::vector<Ref<ParticleSystem>> _systems;
    const ParticleSystem* _systemsOf = nullptr;
};
