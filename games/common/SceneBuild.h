// What every mini-game's scene builder starts with and is made of: the level's common set-up, static
// boxes with a flat material, and the registration of the scene with its autopilot.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "games/common/Autopilot.h"

#include <memory>
#include <string>
#include <utility>

class BloodPS;
class Camera;
class Material;
class Transform;

/// The scene's one directional light.
struct SunDef {
    /// Degrees: pitch down from the horizon, then yaw.
    Vector3 euler{50, -35, 0};
    float intensity = 0.95f;
};

namespace SceneBuild {

/// The game flow and the run-long managers every level needs, then the sun.
void BeginLevelCommon(const SunDef& sun);

/// A primitive (box, sphere, ...) scaled to `size` with one material, static unless told; no collider.
GameObject* Primitive(const std::string& name, Transform* parent, PrimitiveType type, const Vector3& centre,
                      const Vector3& size, const std::shared_ptr<Material>& material,
                      bool castShadows = false, bool isStatic = true);

/// A static box with a flat material: the block, floor, wall and painted line of every scene. `size` is
/// its scale (a unit box scaled); no collider.
GameObject* Box(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                const Color& color, bool castShadows = false, bool isStatic = true);
GameObject* Box(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                const std::shared_ptr<Material>& material, bool castShadows = false, bool isStatic = true);

/// The scene's main camera ("Main Camera", tagged "MainCamera") at `position` looking at `lookAt`, with the
/// win effect as its first child: a burst of confetti in front of the lens, switched off until the win.
Camera* MainCamera(const Vector3& position, const Vector3& lookAt, float fieldOfView, const Color& background);
/// The player's figure: a humanoid with `top` on its top, named and tagged "Player", wearing the equipped
/// skin, standing at the scene root (or under `parent`).
GameObject* PlayerFigure(const Color& top, Transform* parent = nullptr);

/// A person's body on a flat ground: 60 kg, no gravity, kept upright at its height (a body whose collider
/// turns into a trigger must not sink), with a standing capsule 1.8 m tall and 0.35 m round whose middle is
/// `centreHeight` above the feet. Kinematic bodies are moved by their transform (or an agent).
void PersonBody(GameObject* figure, bool kinematic, float centreHeight = 1.0f);

/// The win effect under the camera's object (its first child when made first), switched off until the
/// win shows it; `localPosition` in front of the lens. Null when the effect cannot be made.
GameObject* WinEffect(Transform* camera, const Vector3& localPosition);

/// The game flow, the run-long managers, the sun, and the controller on an object named `controlName`.
template <class Control>
Control* BeginLevel(const std::string& controlName, const SunDef& sun = {}) {
    BeginLevelCommon(sun);
    return GameObject::Create(controlName)->AddComponent<Control>();
}

/// A figure's blood burst when it is hit, made now (so a hit builds nothing mid-play), named
/// `owner` + "_Blood"; null when the effect cannot be made.
BloodPS* BloodSplash(const std::string& owner);

/// The scene `build` under `buildIndex`, and `Pilot` as its autopilot for autoplay.
template <class Pilot>
void RegisterLevel(Engine& engine, int buildIndex, const char* name, SceneBuilder build) {
    engine.RegisterScene(buildIndex, name, std::move(build));
    AutopilotRegistry::Register(buildIndex, [](GameObject* host) { return host->AddComponent<Pilot>(); });
}

}  // namespace SceneBuild
