// Ragdoll layout on the figure's bones: capsules along each part, cone-twist joints, hinges at knees and
// elbows.
#include "gameplay/effects/RagdollBuilder.h"

#include "engine/anim/Humanoid.h"
#include "engine/base/Assets.h"
#include "engine/base/Expect.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/effects/RagdollControl.h"

#include <cmath>
#include <optional>

namespace {

// Indexed by `RagdollPart` value: `FromJson` uses the position of a matching name directly as an
// index into `parts`, so the order here must follow the enumeration.
constexpr const char* kPartNames[kRagdollPartCount] = {"pelvis",   "chest",    "head",    "upperArm",
                                                       "lowerArm", "upperLeg", "lowerLeg"};

// Left and right limbs map to one part, so a single settings entry shapes both sides. Bones that
// map to nothing get no body in `Build`.
std::optional<RagdollPart> PartOf(HumanBone bone) {
    switch (bone) {
        case HumanBone::Pelvis:
            return RagdollPart::Pelvis;
        case HumanBone::Chest:
            return RagdollPart::Chest;
        case HumanBone::Head:
            return RagdollPart::Head;
        case HumanBone::UpperArmL:
        case HumanBone::UpperArmR:
            return RagdollPart::UpperArm;
        case HumanBone::LowerArmL:
        case HumanBone::LowerArmR:
            return RagdollPart::LowerArm;
        case HumanBone::UpperLegL:
        case HumanBone::UpperLegR:
            return RagdollPart::UpperLeg;
        case HumanBone::LowerLegL:
        case HumanBone::LowerLegR:
            return RagdollPart::LowerLeg;
        default:
            return std::nullopt;
    }
}

std::optional<RagdollDef>& CachedDefault() {
    static std::optional<RagdollDef> def;
    return def;
}
// The initializer exists for its side effect: it registers a reset that empties the cache, after
// which the next `Default` call reads the file again.
const bool registered = (ProcessState::Register([] { CachedDefault().reset(); }), true);

void Warn(const char* part, const char* key, const Json& value, const std::string& kept) {
    Debug::LogWarning("Ragdoll: \"{}\".\"{}\" = {} is not usable; {} kept", part, key, value.dump(), kept);
}

// A missing key keeps `field` silently; a value that is not a number or lies outside `lo`..`hi`
// (both ends allowed) keeps it with a warning. A head "mass" of 0, for instance, is below 0.01, so
// the default 3 stays.
void ReadNumber(const Json& obj, const char* part, const char* key, float lo, float hi, float& field) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= lo &&
        it->get<float>() <= hi) {
        field = it->get<float>();
        return;
    }
    Warn(part, key, *it, fmt::format("{}", field));
}

void ReadPair(const Json& obj, const char* part, const char* key, Vector2& field) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        const float a = (*it)[0].get<float>(), b = (*it)[1].get<float>();
        // The pair is taken whole or not at all: both ends must lie in -180..180 and be in order.
        // [-130, 0] passes, while [30, -30] is refused and the old pair stays.
        if (std::isfinite(a) && std::isfinite(b) && a <= b && a >= -180 && b <= 180) {
            field = {a, b};
            return;
        }
    }
    Warn(part, key, *it, fmt::format("[{}, {}]", field.x, field.y));
}

/// Index of the axis the vector mostly points along (0 x, 1 y, 2 z).
int MainAxis(const Vector3& v) {
    const Vector3 a = glm::abs(v);
    // Signs are dropped and ties go to x, then y: (0, -1, 0) gives 1, and (0.5, 0.5, 0) gives 0.
    if (a.x >= a.y && a.x >= a.z) return 0;
    return a.y >= a.z ? 1 : 2;
}

}  // namespace

std::array<RagdollPartDef, kRagdollPartCount> RagdollDef::DefaultParts() {
    // The pelvis needs only a mass, because `Build` gives the root no joint. Elbows (-130..0) and
    // knees (0..120) have limits of opposite sign since both hinges turn about the same right axis
    // but must fold in opposite directions.
    std::array<RagdollPartDef, kRagdollPartCount> p{};
    p[static_cast<size_t>(RagdollPart::Pelvis)] = {.mass = 7};
    p[static_cast<size_t>(RagdollPart::Chest)] = {.mass = 8, .twist = {-15, 15}, .swing1 = 25, .swing2 = 20};
    p[static_cast<size_t>(RagdollPart::Head)] = {.mass = 3, .twist = {-40, 40}, .swing1 = 35, .swing2 = 30};
    p[static_cast<size_t>(RagdollPart::UpperArm)] = {
        .mass = 2, .twist = {-30, 30}, .swing1 = 80, .swing2 = 80};
    p[static_cast<size_t>(RagdollPart::LowerArm)] = {
        .mass = 1.5f, .joint = RagdollJointType::Hinge, .limits = {-130, 0}};
    p[static_cast<size_t>(RagdollPart::UpperLeg)] = {
        .mass = 5, .twist = {-15, 15}, .swing1 = 70, .swing2 = 35};
    p[static_cast<size_t>(RagdollPart::LowerLeg)] = {
        .mass = 3, .joint = RagdollJointType::Hinge, .limits = {0, 120}};
    return p;
}

// Starts from the defaults and overwrites just what the data holds in usable form, so a file may
// be partial: {"parts": {"head": {"mass": 4}}} changes the head's mass and nothing else.
RagdollDef RagdollDef::FromJson(const Json& data) {
    RagdollDef def;
    if (!data.is_object()) {
        Debug::LogWarning("Ragdoll: the settings are not an object; defaults used");
        return def;
    }
    ReadNumber(data, "ragdoll", "drag", 0, 100, def.drag);
    ReadNumber(data, "ragdoll", "angularDrag", 0, 100, def.angularDrag);
    ReadNumber(data, "ragdoll", "settleDistance", 0, 10, def.settleDistance);
    ReadNumber(data, "ragdoll", "settleSeconds", 0, 60, def.settleSeconds);
    auto parts = data.find("parts");
    if (parts == data.end()) return def;
    if (!parts->is_object()) {
        Debug::LogWarning("Ragdoll: \"parts\" is not an object; default parts used");
        return def;
    }
    for (const auto& [key, value] : parts->items()) {
        int index = -1;
        for (int i = 0; i < kRagdollPartCount; ++i)
            if (key == kPartNames[i]) index = i;
        if (index < 0 || !value.is_object()) {
            Debug::LogWarning(
                "Ragdoll: part '{}' is not one of pelvis, chest, head, upperArm, lowerArm, "
                "upperLeg, lowerLeg with an object; ignored",
                key);
            continue;
        }
        RagdollPartDef& p = def.parts[static_cast<size_t>(index)];
        const char* name = kPartNames[index];
        ReadNumber(value, name, "mass", 0.01f, 1000, p.mass);
        auto joint = value.find("joint");
        // The mass has been applied by now, so a part without a "joint" object still keeps its new
        // mass.
        if (joint == value.end()) continue;
        if (!joint->is_object()) {
            Warn(name, "joint", *joint, "the default joint");
            continue;
        }
        if (auto type = joint->find("type"); type != joint->end()) {
            if (*type == "cone") {
                p.joint = RagdollJointType::Cone;
            } else if (*type == "hinge") {
                p.joint = RagdollJointType::Hinge;
            } else {
                Warn(name, "type", *type, p.joint == RagdollJointType::Cone ? "cone" : "hinge");
            }
        }
        // Both the cone values and the hinge limits are read whatever the type is; `Build` uses
        // the set that fits the joint. Switching a part's type without giving its values therefore
        // leaves that joint on the defaults for them.
        ReadPair(*joint, name, "twist", p.twist);
        ReadNumber(*joint, name, "swing1", 0, 177, p.swing1);
        ReadNumber(*joint, name, "swing2", 0, 177, p.swing2);
        ReadPair(*joint, name, "limits", p.limits);
    }
    return def;
}

// The file is read on the first call and the result kept, including the built-in fallback, so a
// failed read is not retried or warned about again until the cache is reset. The returned
// reference points into the cache and must not be held across that reset.
const RagdollDef& RagdollDef::Default() {
    auto& cached = CachedDefault();
    if (!cached) {
        auto json = Assets::LoadJson("effects/ragdoll.json");
        if (json) {
            cached = FromJson(*json);
        } else {
            Debug::LogWarning("Ragdoll: cannot read effects/ragdoll.json ({}); built-in settings used",
                              json.error());
            cached = RagdollDef{};
        }
    }
    return *cached;
}

RagdollControl* RagdollBuilder::Build(GameObject* figure, const RagdollDef& def, bool enableOnAwake) {
    if (!Expect(figure != nullptr, "RagdollBuilder: no figure given")) return nullptr;
    // A figure that already has a control is returned as it is and `def` is ignored, which keeps a
    // second call from adding a second set of bodies and joints.
    if (auto* existing = figure->GetComponent<RagdollControl>()) return existing;
    auto* humanoid = figure->GetComponent<Humanoid>();
    if (!Expect(humanoid != nullptr, "RagdollBuilder: '{}' has no Humanoid; no ragdoll made", figure->name))
        return nullptr;
    const auto& bones = humanoid->bones();
    std::array<Rigidbody*, kHumanBoneCount> bodies{};
    for (size_t i = 0; i < bones.size(); ++i) {
        const HumanoidBone& bone = bones[i];
        const auto part = PartOf(bone.id);
        if (!bone.ragdollBody || !part || !bone.transform) continue;
        const RagdollPartDef& p = def.parts[static_cast<size_t>(*part)];
        GameObject* g = bone.transform->gameObject();

        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetKinematic(true);  // animated until the control says otherwise
        rb->SetMass(p.mass);
        rb->SetDrag(def.drag);
        rb->SetAngularDrag(def.angularDrag);
        bodies[i] = rb;

        // A capsule from the joint to the far end of the part.
        auto* capsule = g->AddComponent<CapsuleCollider>();
        const Vector3 axis = Vec3::Normalized(bone.axis);
        // A capsule can lie only along one of its object's own axes, so the nearest one is taken;
        // the centre below still follows the exact bone direction.
        capsule->SetDirection(MainAxis(axis));
        capsule->SetRadius(bone.radius);
        // The height includes the two round caps, so it cannot be less than twice the radius: a
        // part 0.1 long with radius 0.08 gets 0.16.
        capsule->SetHeight(std::max(bone.length, bone.radius * 2));
        capsule->SetCenter(axis * (bone.length * 0.5f));

        // Climbs past bones that carry no body, so a part is joined to its nearest ancestor marked
        // for one. `bodies` holds only what earlier passes made, so the bone list must have
        // parents before their children.
        int parent = bone.parent;
        while (parent >= 0 && !bones[static_cast<size_t>(parent)].ragdollBody)
            parent = bones[static_cast<size_t>(parent)].parent;
        if (parent < 0) continue;  // the pelvis: the root of the ragdoll
        Rigidbody* parentBody = bodies[static_cast<size_t>(parent)];
        if (p.joint == RagdollJointType::Hinge) {
            auto* hinge = g->AddComponent<HingeJoint>();
            hinge->SetConnectedBody(parentBody);
            hinge->SetAxis(Vec3::right);
            hinge->SetUseLimits(true);
            hinge->SetLimits(p.limits.x, p.limits.y);
        } else {
            auto* cone = g->AddComponent<CharacterJoint>();
            cone->SetConnectedBody(parentBody);
            cone->SetAxis(axis);
            // The swing axis must not run along the twist axis: a bone along x swings about up,
            // and one along y or z about right.
            cone->SetSwingAxis(MainAxis(axis) == 0 ? Vec3::up : Vec3::right);
            cone->SetTwistLimits(p.twist.x, p.twist.y);
            cone->SetSwingLimits(p.swing1, p.swing2);
        }
    }
    Transform* pelvis = humanoid->Bone(HumanBone::Pelvis);
    // The control comes after all bodies and joints; its presence is what the check at the top
    // takes as a finished ragdoll.
    auto* control = figure->AddComponent<RagdollControl>(pelvis, enableOnAwake);
    control->settleDistance = def.settleDistance;
    control->settleSeconds = def.settleSeconds;
    // Joints measure their limits from the pose they are first built in: build them in the standing pose,
    // before the animator moves anything (figures made while a scene is built get theirs at the first step).
    if (figure->activeInHierarchy()) Physics::SyncTransforms();
    return control;
}

PrefabBuilder RagdollBuilder::FigurePrefab(HumanoidOptions options) {
    // `options` is captured by value because the builder may run long after this call, once for
    // each figure made. Each figure gets its ragdoll here, before it is handed to the caller.
    return [options](Transform* parent) {
        GameObject* figure = HumanoidBuilder::Build(options, parent);
        Build(figure);
        return figure;
    };
}
