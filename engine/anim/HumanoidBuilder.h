// Builds the toy-like figure (bones as objects, rounded parts) from the look in assets/anim/humanoid.json.
#pragma once

#include "engine/anim/Humanoid.h"
#include "engine/base/Json.h"
#include "engine/core/GameObject.h"

#include <array>
#include <string>

/// Sizes in world units. Defaults make a figure 1.8 tall; the data file may change any of them.
struct HumanoidProportions {
    /// Ankle joint above the ground; the shoe fills the gap.
    float footHeight = 0.09f;
    float lowerLeg = 0.38f;
    float upperLeg = 0.38f;
    /// Sideways distance between the two hip joints.
    float hipSpacing = 0.22f;
    /// Pelvis joint to spine joint.
    float pelvis = 0.12f;
    float spine = 0.14f;
    /// Chest joint to neck joint.
    float chest = 0.27f;
    float neck = 0.06f;
    float headRadius = 0.17f;
    /// Sideways distance between the two shoulder joints.
    float shoulderSpacing = 0.5f;
    float upperArm = 0.26f;
    float lowerArm = 0.23f;
    float handRadius = 0.065f;
    float armRadius = 0.065f;
    float legRadius = 0.085f;
    float torsoRadius = 0.19f;
    float footLength = 0.26f;
    float footWidth = 0.13f;
};

struct HumanoidDef {
    HumanoidProportions proportions;
    /// Indexed by HumanoidSlot.
    std::array<Color, kHumanoidSlotCount> colors = {
        Color{0.16f, 0.55f, 0.45f, 1},  // top
        Color{0.16f, 0.55f, 0.45f, 1},  // trousers
        Color{0.98f, 0.80f, 0.66f, 1},  // skin
        Color{0.16f, 0.11f, 0.08f, 1},  // hair
        Color{0.95f, 0.95f, 0.95f, 1},  // shoes
        Color{0.97f, 0.97f, 0.97f, 1},  // plate
        Color{0.07f, 0.07f, 0.09f, 1},  // eyes
    };
    /// Plate size on the chest and the back, world units.
    Vector2 plateSize{0.15f, 0.09f};
    /// Soft disc under the feet instead of a cast shadow (cheap crowds).
    bool blobShadow = true;

    /// Reads {"proportions": {...}, "colors": {slot: "#RRGGBB" | [r, g, b(, a)]}, "plate": [w, h],
    /// "blobShadow"}; anything missing or malformed keeps its default (malformed values warn).
    static HumanoidDef FromJson(const Json& data);
    /// The authored look; defaults with a warning when the file cannot be read. Read once per engine.
    static const HumanoidDef& Default();
};

struct HumanoidOptions {
    std::string name = "Humanoid";
    /// Controller file under assets/anim/controllers; empty builds no animator.
    std::string controller = "character";
    /// Number on the plates; negative leaves them blank.
    int number = -1;
};

class HumanoidBuilder {
public:
    /// A figure standing with its feet at the root's origin, facing +z, under `parent` (or at the scene
    /// root).
    static GameObject* Build(const HumanoidDef& def, const HumanoidOptions& options = {},
                             Transform* parent = nullptr);
    static GameObject* Build(const HumanoidOptions& options = {}, Transform* parent = nullptr) {
        return Build(HumanoidDef::Default(), options, parent);
    }
    /// The same as a prefab for `GameObject::Instantiate`.
    static PrefabBuilder Prefab(HumanoidOptions options = {});
};
