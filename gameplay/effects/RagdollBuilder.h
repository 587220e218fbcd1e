// Puts a ragdoll on a procedural figure: a capsule body on each of its eleven ragdoll bones, joined by
// joints.
#pragma once

#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"

#include <array>

class RagdollControl;

enum class RagdollJointType { Cone, Hinge };

/// One kind of part (both sides share it). Angles in degrees from the standing pose.
struct RagdollPartDef {
    /// Kilograms.
    float mass = 1;
    RagdollJointType joint = RagdollJointType::Cone;
    /// Cone: twist about the limb, [low, high].
    Vector2 twist{-20, 20};
    /// Cone: swing forward and back, and sideways.
    float swing1 = 30;
    float swing2 = 30;
    /// Hinge: [min, max] about the figure's sideways axis.
    Vector2 limits{-90, 0};
};

enum class RagdollPart { Pelvis, Chest, Head, UpperArm, LowerArm, UpperLeg, LowerLeg, Count };
inline constexpr int kRagdollPartCount = static_cast<int>(RagdollPart::Count);

struct RagdollDef {
    std::array<RagdollPartDef, kRagdollPartCount> parts = DefaultParts();
    /// Per second, on every body.
    float drag = 0.1f;
    float angularDrag = 0.8f;
    /// A ragdoll whose pelvis moved less than `settleDistance` metres over `settleSeconds` is put to sleep:
    /// jointed limbs keep a tremble that never falls below the physics' own sleep speeds. 0 s: never.
    float settleDistance = 0.03f;
    float settleSeconds = 0.5f;

    static std::array<RagdollPartDef, kRagdollPartCount> DefaultParts();
    /// Reads {"drag", "angularDrag", "settleDistance", "settleSeconds", "parts": {"pelvis": {"mass", "joint":
    /// {"type": "cone"|"hinge", "twist": [lo, hi], "swing1", "swing2", "limits": [min, max]}}, ...}};
    /// anything missing or malformed keeps its default (malformed values warn).
    static RagdollDef FromJson(const Json& data);
    /// assets/effects/ragdoll.json, read once per engine; the built-in defaults with a warning when
    /// unreadable.
    static const RagdollDef& Default();
};

class RagdollBuilder {
public:
    /// Adds the bodies, colliders and joints under `figure`'s Humanoid and a RagdollControl on `figure`
    /// (its skeleton root the pelvis), animated (off) or ragdolled (on). Null, with an error, when the object
    /// has no Humanoid; the existing control when it already has one.
    static RagdollControl* Build(GameObject* figure, const RagdollDef& def, bool enableOnAwake = false);
    static RagdollControl* Build(GameObject* figure, bool enableOnAwake = false) {
        return Build(figure, RagdollDef::Default(), enableOnAwake);
    }
    /// A figure with its ragdoll, as a prefab for `GameObject::Instantiate`.
    static PrefabBuilder FigurePrefab(HumanoidOptions options = {});
};
