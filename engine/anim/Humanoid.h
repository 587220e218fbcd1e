// The procedural figure's bones, colour slots, number plate and pose capture, on the figure's root object.
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class Material;
class MeshRenderer;
class Texture2D;
class Transform;

/// Bones in hierarchy order (each after its parent). L is the figure's own left, on -x.
enum class HumanBone {
    Pelvis,
    Spine,
    Chest,
    Neck,
    Head,
    ShoulderL,
    UpperArmL,
    LowerArmL,
    HandL,
    ShoulderR,
    UpperArmR,
    LowerArmR,
    HandR,
    HipL,
    UpperLegL,
    LowerLegL,
    FootL,
    HipR,
    UpperLegR,
    LowerLegR,
    FootR,
    Count
};

/// Parts that share a colour; skins recolour or swap the material of a slot.
enum class HumanoidSlot { Top, Trousers, Skin, Hair, Shoes, Plate, Eyes, Count };

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);
inline constexpr int kHumanoidSlotCount = static_cast<int>(HumanoidSlot::Count);

/// One bone with the shape a ragdoll body for it would take.
struct HumanoidBone {
    HumanBone id = HumanBone::Pelvis;
    std::string_view name;
    Ref<Transform> transform;
    /// Index of the parent bone; -1 for the pelvis (its parent is the figure's root).
    int parent = -1;
    /// World units from the joint along `axis` to the far end of the part (at the figure's build scale).
    float length = 0;
    /// Thickness of the part, world units.
    float radius = 0;
    /// Direction the part extends from its joint, in the bone's local space (limbs hang along -y).
    Vector3 axis{0, 1, 0};
    /// One of the eleven parts a ragdoll gives a body (pelvis, chest, head, upper and lower arms and legs);
    /// the others ride on their parent's body.
    bool ragdollBody = false;
};

/// Local poses of every bone, for handing a figure to physics and back.
struct HumanoidPose {
    std::array<Vector3, kHumanBoneCount> positions{};
    std::array<Quaternion, kHumanBoneCount> rotations{};
};

class Humanoid : public Component {
public:
    /// Bone names as the clips use them: "pelvis", "spine", ..., "upperArm_L", "foot_R".
    static std::string_view BoneName(HumanBone bone);
    static std::string_view SlotName(HumanoidSlot slot);

    /// Null for an unknown name or a bone that was destroyed.
    Transform* Bone(std::string_view name) const;
    Transform* Bone(HumanBone bone) const;
    const std::array<HumanoidBone, kHumanBoneCount>& bones() const { return bones_; }
    /// Empty object on top of the head where hats go (its +y is up out of the head).
    Transform* hatAnchor() const;
    /// Height of the figure from its feet, world units at build scale.
    float height() const { return height_; }

    /// Recolours one slot of this figure only (each figure owns its materials).
    void SetColor(HumanoidSlot slot, const Color& color);
    Color GetColor(HumanoidSlot slot) const;
    /// The material a slot's parts share.
    std::shared_ptr<Material> material(HumanoidSlot slot) const { return materials_[Index(slot)]; }
    /// Puts `material` on every part of the slot (e.g. a grey skin); null is ignored.
    void SetMaterial(HumanoidSlot slot, std::shared_ptr<Material> material);
    /// The live renderers of a slot.
    std::vector<MeshRenderer*> Renderers(HumanoidSlot slot) const;

    /// Draws up to four digits on the chest and back plates; a negative number leaves them blank.
    void SetNumber(int number);
    int number() const { return number_; }
    const Texture2D* plateTexture() const { return plate_.get(); }

    /// Local poses of all bones (the root is not part of it: a figure stands up where it lies).
    HumanoidPose CapturePose() const;
    void RestorePose(const HumanoidPose& pose);

private:
    friend class HumanoidBuilder;
    friend class HumanoidAssembler;
    static size_t Index(HumanoidSlot s) { return static_cast<size_t>(s); }

    std::array<HumanoidBone, kHumanBoneCount> bones_{};
    Ref<Transform> hatAnchor_;
    float height_ = 0;
    std::array<std::shared_ptr<Material>, kHumanoidSlotCount> materials_{};
    std::array<std::vector<Ref<MeshRenderer>>, kHumanoidSlotCount> renderers_{};
    std::shared_ptr<Texture2D> plate_;
    int number_ = -1;
};
