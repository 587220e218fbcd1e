// The figure's layout: joint positions from the proportions, and a rounded part hung on each bone.
#include "engine/anim/HumanoidBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

namespace {

// Builds a complete figure from a look: JSON is read over the default proportions and colours,
// Build turns those into a bone hierarchy, and the assembler hangs meshes on the bones and records
// everything on the Humanoid. Order matters throughout: materials come before parts, parent bones
// before children, and the plate texture before the number is drawn. Capsule and cylinder meshes
// and the default look are cached in statics shared by all figures, and a hook registered with
// ProcessState empties both caches.
constexpr int kPlateWidth = 32, kPlateHeight = 16;

/// Parsed colour: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels 0..1.
std::optional<Color> ReadColor(const Json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Seven characters carry RGB and nine carry RGBA; other lengths are refused before any
        // parsing.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        float ch[4] = {1, 1, 1, 1};
        // For "#FF8000" i takes 0, 2 and 4, reading the pairs at 1, 3 and 5 into channels 0, 1 and
        // 2. Alpha keeps its preset 1.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            char* end = nullptr;
            const std::string pair = s.substr(i + 1, 2);
            const long byte = std::strtol(pair.c_str(), &end, 16);
            // Parsing must consume the whole pair, so "G0" or "1G" rejects the entire colour.
            if (!end || *end != '\0') return std::nullopt;
            ch[i / 2] = static_cast<float>(byte) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            // Numbers out of range are clamped rather than refused: [2, 0, 0] reads as full red.
            ch[i] = Mathf::Clamp01(v[i].get<float>());
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    return std::nullopt;
}

// Overwrites the field only with a valid size. A missing key is silent, since a look may override
// just some proportions; a bad value is logged and the current value stays.
void ReadSize(const Json& p, const char* key, float& field) {
    auto it = p.find(key);
    if (it == p.end()) return;
    if (it->is_number() && it->get<float>() > 0 && it->get<float>() < 10) {
        field = it->get<float>();
        return;
    }
    Debug::LogWarning("Humanoid: proportion '{}' = {} is not a size in (0, 10); {} used", key, it->dump(),
                      field);
}

// The key is the shape (0 capsule, 1 cylinder), radius and requested height. Floats are compared
// exactly, so figures with the same proportions share meshes. A new shape needs its own number, or
// it would be handed another shape's mesh.
struct MeshCache {
    std::map<std::tuple<int, float, float>, std::shared_ptr<Mesh>> meshes;
};
MeshCache& Meshes() {
    static MeshCache cache;
    return cache;
}
// Empty means not loaded yet, which lets Default tell a first call from a later one.
std::optional<HumanoidDef>& CachedDefault() {
    static std::optional<HumanoidDef> def;
    return def;
}
// Meshes and the look are per engine: a renderer keeps GPU copies keyed by them.
const bool registered = (ProcessState::Register([] {
                             // This drops only the cache's own references; a mesh that a living
                             // part still holds stays alive.
                             Meshes().meshes.clear();
                             CachedDefault().reset();
                         }),
                         true);

std::shared_ptr<Mesh> Capsule(float radius, float height) {
    auto& slot = Meshes().meshes[{0, radius, height}];
    // A capsule cannot be shorter than its two round ends, so radius 0.2 with height 0.3 is built
    // 0.4 tall. The key keeps the requested 0.3, so the same request finds it again.
    if (!slot) slot = Mesh::CreateCapsule(radius, std::max(height, radius * 2), 14, 6);
    return slot;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height) {
    auto& slot = Meshes().meshes[{1, radius, height}];
    if (!slot) slot = Mesh::CreateCylinder(radius, height, 12);
    return slot;
}

}  // namespace

/// Creates bones and parts of one figure and records them on its Humanoid.
class HumanoidAssembler {
public:
    // Gives the figure its own material per slot, so recolouring one figure leaves others alone.
    // This has to precede Part, which reads these materials. The look is held by reference and
    // must outlive the assembler.
    HumanoidAssembler(const HumanoidDef& def, Humanoid* h) : def_(def), h_(h) {
        for (int s = 0; s < kHumanoidSlotCount; ++s) {
            auto m = Material::Create(def.colors[static_cast<size_t>(s)]);
            m->name =
                std::string("humanoid/") + std::string(Humanoid::SlotName(static_cast<HumanoidSlot>(s)));
            h_->materials_[static_cast<size_t>(s)] = m;
        }
    }

    // Creates the bone's object under its parent and fills in its record. Count as the parent
    // stands for the figure's root and is stored as -1. The parent is looked up through the
    // records on the Humanoid, so it must have been added before its children.
    Transform* AddBone(HumanBone id, HumanBone parent, const Vector3& local, float length, float radius,
                       const Vector3& axis, bool body) {
        Transform* parentT = parent == HumanBone::Count ? h_->transform() : h_->Bone(parent);
        GameObject* g = GameObject::Create(std::string(Humanoid::BoneName(id)), parentT);
        g->transform()->SetLocalPosition(local);
        HumanoidBone& b = h_->bones_[static_cast<size_t>(id)];
        b.id = id;
        b.name = Humanoid::BoneName(id);
        b.transform = g->transform();
        b.parent = parent == HumanBone::Count ? -1 : static_cast<int>(parent);
        b.length = length;
        b.radius = radius;
        b.axis = axis;
        b.ragdollBody = body;
        return g->transform();
    }

    /// A visible part under a bone: its own object so bones stay free of meshes and scale.
    MeshRenderer* Part(Transform* bone, const char* what, HumanoidSlot slot, std::shared_ptr<Mesh> mesh,
                       const Vector3& local, const Vector3& scale = Vec3::one,
                       const Quaternion& rot = Quat::identity) {
        // Names follow the pattern "pelvis.hips"; Build later finds the hips part by exactly that
        // name.
        GameObject* g = GameObject::Create(bone->gameObject()->name + "." + what, bone);
        g->transform()->SetLocalPosition(local);
        g->transform()->SetLocalRotation(rot);
        g->transform()->SetLocalScale(scale);
        g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* r = g->AddComponent<MeshRenderer>();
        r->SetMaterial(h_->materials_[static_cast<size_t>(slot)]);
        // With a blob shadow the parts cast none of their own, as the single disc stands in for
        // them.
        r->castShadows = !def_.blobShadow;
        // Recorded per slot so that SetMaterial and Renderers reach this part later.
        h_->renderers_[static_cast<size_t>(slot)].push_back(r);
        return r;
    }

    // The diameter goes in as the object's scale, so the sizes hold because the primitive sphere
    // is one unit across.
    MeshRenderer* Ball(Transform* bone, const char* what, HumanoidSlot slot, const Vector3& local,
                       const Vector3& diameter) {
        return Part(bone, what, slot, Mesh::Primitive(PrimitiveType::Sphere), local, diameter);
    }

private:
    const HumanoidDef& def_;
    Humanoid* h_;
};

// Starts from the defaults and overrides only what the data gives validly. A bad entry costs a
// warning and leaves its own default, never the rest of the look.
HumanoidDef HumanoidDef::FromJson(const Json& data) {
    HumanoidDef def;
    if (!data.is_object()) {
        Debug::LogWarning("Humanoid: the look is not an object; defaults used");
        return def;
    }
    if (auto p = data.find("proportions"); p != data.end() && p->is_object()) {
        HumanoidProportions& q = def.proportions;
        ReadSize(*p, "footHeight", q.footHeight);
        ReadSize(*p, "lowerLeg", q.lowerLeg);
        ReadSize(*p, "upperLeg", q.upperLeg);
        ReadSize(*p, "hipSpacing", q.hipSpacing);
        ReadSize(*p, "pelvis", q.pelvis);
        ReadSize(*p, "spine", q.spine);
        ReadSize(*p, "chest", q.chest);
        ReadSize(*p, "neck", q.neck);
        ReadSize(*p, "headRadius", q.headRadius);
        ReadSize(*p, "shoulderSpacing", q.shoulderSpacing);
        ReadSize(*p, "upperArm", q.upperArm);
        ReadSize(*p, "lowerArm", q.lowerArm);
        ReadSize(*p, "handRadius", q.handRadius);
        ReadSize(*p, "armRadius", q.armRadius);
        ReadSize(*p, "legRadius", q.legRadius);
        ReadSize(*p, "torsoRadius", q.torsoRadius);
        ReadSize(*p, "footLength", q.footLength);
        ReadSize(*p, "footWidth", q.footWidth);
    }
    if (auto c = data.find("colors"); c != data.end() && c->is_object()) {
        for (const auto& [key, value] : c->items()) {
            // Stays -1 when no slot has this name, which drops the entry just as an unreadable
            // colour does.
            int slot = -1;
            for (int s = 0; s < kHumanoidSlotCount; ++s)
                if (Humanoid::SlotName(static_cast<HumanoidSlot>(s)) == key) slot = s;
            auto color = ReadColor(value);
            if (slot < 0 || !color) {
                Debug::LogWarning(
                    "Humanoid: colour '{}' = {} is not a slot with \"#RRGGBB\" or [r, g, b]; ignored", key,
                    value.dump());
                continue;
            }
            def.colors[static_cast<size_t>(slot)] = *color;
        }
    }
    if (auto plate = data.find("plate"); plate != data.end()) {
        if (plate->is_array() && plate->size() == 2 && (*plate)[0].is_number() && (*plate)[1].is_number() &&
            (*plate)[0].get<float>() > 0 && (*plate)[1].get<float>() > 0)
            def.plateSize = {(*plate)[0].get<float>(), (*plate)[1].get<float>()};
        else
            Debug::LogWarning("Humanoid: \"plate\" = {} is not [width, height]; default used", plate->dump());
    }
    def.blobShadow = JsonUtil::GetBool(data, "blobShadow", def.blobShadow);
    return def;
}

// Loads the shared look on first use. A failed read is cached as the built-in look too, so the
// file is not tried again until the cache is reset. The returned reference is valid only until
// that reset.
const HumanoidDef& HumanoidDef::Default() {
    auto& cached = CachedDefault();
    if (!cached) {
        auto json = Assets::LoadJson("anim/humanoid.json");
        if (json) {
            cached = FromJson(*json);
        } else {
            Debug::LogWarning("Humanoid: cannot read anim/humanoid.json ({}); the built-in look used",
                              json.error());
            cached = HumanoidDef{};
        }
    }
    return *cached;
}

// Places the joints first, then the visible parts, then the plates and shadow, and adds the
// animator last. Each offset is local to the parent bone, so a changed proportion moves everything
// further down the chain.
GameObject* HumanoidBuilder::Build(const HumanoidDef& def, const HumanoidOptions& options,
                                   Transform* parent) {
    const HumanoidProportions& p = def.proportions;
    GameObject* root = GameObject::Create(options.name, parent);
    Humanoid* h = root->AddComponent<Humanoid>();
    HumanoidAssembler a(def, h);
    using B = HumanBone;
    using S = HumanoidSlot;
    const Vector3 up = Vec3::up, down = Vec3::down;
    constexpr B kRoot = B::Count;

    // Joints, bottom up. Left is -x: the figure faces +z with its right hand on +x.
    const float hipY = p.footHeight + p.lowerLeg + p.upperLeg;
    // The pelvis sits this far above the hip line and the hip bones drop by the same amount, so
    // the two cancel out. The legs then hang from hipY and the foot joints end up exactly
    // footHeight above the ground.
    const float hipDrop = 0.03f;
    // Shoulder bones start 0.05 from the centre line, so that part is taken off: spacing 0.4 gives
    // 0.15, which puts the upper arm at 0.2. The floor of 0.01 keeps the length positive on very
    // narrow shoulders.
    const float clavicle = std::max(0.01f, p.shoulderSpacing * 0.5f - 0.05f);
    Transform* pelvis =
        a.AddBone(B::Pelvis, kRoot, {0, hipY + hipDrop, 0}, p.pelvis, p.torsoRadius * 0.9f, up, true);
    Transform* spine = a.AddBone(B::Spine, B::Pelvis, {0, p.pelvis, 0}, p.spine, p.torsoRadius, up, false);
    Transform* chest = a.AddBone(B::Chest, B::Spine, {0, p.spine, 0}, p.chest, p.torsoRadius, up, true);
    Transform* neck = a.AddBone(B::Neck, B::Chest, {0, p.chest, 0}, p.neck, p.armRadius, up, false);
    Transform* head = a.AddBone(B::Head, B::Neck, {0, p.neck, 0}, p.headRadius * 2, p.headRadius, up, true);
    const float shoulderY = p.chest - 0.05f;
    // Hands get no ragdoll body, so the lower arm's length is stretched over the hand. The hand
    // joint itself still sits at lowerArm.
    const float lowerArmLength = p.lowerArm + p.handRadius * 1.6f;
    Transform* arms[2][4];
    Transform* legs[2][4];
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const Vector3 out{sx, 0, 0};
        // Each limb has four bones and the right one follows the left in HumanBone, so adding 4
        // turns ShoulderL (5) into ShoulderR (9). Legs use the same step, HipL (13) to HipR (17).
        // Inserting a bone in the enum breaks this.
        const int o = side == 0 ? 0 : 4;
        arms[side][0] = a.AddBone(static_cast<B>(static_cast<int>(B::ShoulderL) + o), B::Chest,
                                  {sx * 0.05f, shoulderY, 0}, clavicle, p.armRadius, out, false);
        arms[side][1] = a.AddBone(static_cast<B>(static_cast<int>(B::UpperArmL) + o),
                                  static_cast<B>(static_cast<int>(B::ShoulderL) + o), {sx * clavicle, 0, 0},
                                  p.upperArm, p.armRadius, down, true);
        arms[side][2] = a.AddBone(static_cast<B>(static_cast<int>(B::LowerArmL) + o),
                                  static_cast<B>(static_cast<int>(B::UpperArmL) + o), {0, -p.upperArm, 0},
                                  lowerArmLength, p.armRadius * 0.9f, down, true);
        arms[side][3] = a.AddBone(static_cast<B>(static_cast<int>(B::HandL) + o),
                                  static_cast<B>(static_cast<int>(B::LowerArmL) + o), {0, -p.lowerArm, 0},
                                  p.handRadius * 2, p.handRadius, down, false);
    }
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? -1.0f : 1.0f;
        const int o = side == 0 ? 0 : 4;
        const float half = p.hipSpacing * 0.5f;
        legs[side][0] = a.AddBone(static_cast<B>(static_cast<int>(B::HipL) + o), B::Pelvis, {0, -hipDrop, 0},
                                  half, p.legRadius, {sx, 0, 0}, false);
        legs[side][1] = a.AddBone(static_cast<B>(static_cast<int>(B::UpperLegL) + o),
                                  static_cast<B>(static_cast<int>(B::HipL) + o), {sx * half, 0, 0},
                                  p.upperLeg, p.legRadius, down, true);
        // The length includes footHeight because the foot has no ragdoll body; this way the lower
        // leg's reaches the ground. The foot joint stays at lowerLeg.
        legs[side][2] = a.AddBone(static_cast<B>(static_cast<int>(B::LowerLegL) + o),
                                  static_cast<B>(static_cast<int>(B::UpperLegL) + o), {0, -p.upperLeg, 0},
                                  p.lowerLeg + p.footHeight, p.legRadius * 0.85f, down, true);
        legs[side][3] = a.AddBone(static_cast<B>(static_cast<int>(B::FootL) + o),
                                  static_cast<B>(static_cast<int>(B::LowerLegL) + o), {0, -p.lowerLeg, 0},
                                  p.footLength, p.footHeight * 0.5f, Vec3::forward, false);
    }

    // Parts: a round belly and chest, a big head with a hair cap and two eyes, sleeves and trouser legs.
    a.Part(pelvis, "hips", S::Trousers, Capsule(p.torsoRadius * 0.96f, p.torsoRadius * 1.9f),
           {0, p.pelvis * 0.4f, 0}, {1, 1, 0.85f});
    // Hips, belly and torso overlap with radii of 0.96, 0.99 and 1 times the torso radius, so
    // their surfaces do not coincide. All three are flattened to 0.85 in depth.
    a.Part(spine, "belly", S::Top, Capsule(p.torsoRadius * 0.99f, p.spine + p.torsoRadius * 1.2f),
           {0, p.spine * 0.5f, 0}, {1, 1, 0.85f});
    a.Part(chest, "torso", S::Top, Capsule(p.torsoRadius, p.chest + p.torsoRadius * 0.9f),
           {0, p.chest * 0.45f, 0}, {1, 1, 0.85f});
    a.Part(neck, "neck", S::Skin, Cylinder(p.armRadius * 0.9f, p.neck + 0.05f), {0, p.neck * 0.5f, 0});
    const float r = p.headRadius;
    a.Ball(head, "face", S::Skin, {0, r * 0.95f, 0}, Vector3(r * 2));
    // Centred at 1.2 r with a half height of 0.75 r, the cap spans 0.45 r to 1.95 r and ends level
    // with the top of the face. Its half width of 1.05 r puts it just outside the head.
    a.Ball(head, "hair", S::Hair, {0, r * 1.2f, -r * 0.1f}, {r * 2.1f, r * 1.5f, r * 2.1f});
    // Eye centres lie slightly inside the face; their half depth of 0.075 r brings the fronts out
    // to 0.975 r, where they show.
    for (float sx : {-1.0f, 1.0f})
        a.Ball(head, sx < 0 ? "eye_L" : "eye_R", S::Eyes, {sx * r * 0.36f, r * 1.0f, r * 0.9f},
               {r * 0.22f, r * 0.3f, r * 0.15f});
    GameObject* hat = GameObject::Create("hatAnchor", head);
    // The face ball is centred at 0.95 r with radius r, so 1.95 r is the crown. The figure's
    // height below uses the same factor; change them together.
    hat->transform()->SetLocalPosition({0, r * 1.95f, 0});
    h->hatAnchor_ = hat->transform();

    for (int side = 0; side < 2; ++side) {
        a.Ball(arms[side][1], "shoulder", S::Top, Vec3::zero, Vector3(p.armRadius * 2.3f));
        // Centred halfway down the bone and one radius longer than it, the capsule overhangs each
        // joint by half a radius and so covers the gap when the elbow bends.
        a.Part(arms[side][1], "sleeve", S::Top, Capsule(p.armRadius, p.upperArm + p.armRadius),
               {0, -p.upperArm * 0.5f, 0});
        a.Part(arms[side][2], "sleeve", S::Top, Capsule(p.armRadius * 0.9f, p.lowerArm + p.armRadius),
               {0, -p.lowerArm * 0.5f, 0});
        a.Ball(arms[side][3], "hand", S::Skin, {0, -p.handRadius * 0.8f, 0}, Vector3(p.handRadius * 2));
        a.Part(legs[side][1], "leg", S::Trousers, Capsule(p.legRadius, p.upperLeg + p.legRadius),
               {0, -p.upperLeg * 0.5f, 0});
        a.Part(legs[side][2], "leg", S::Trousers, Capsule(p.legRadius * 0.85f, p.lowerLeg + p.legRadius),
               {0, -p.lowerLeg * 0.5f, 0});
        // A rounded shoe whose sole touches the ground under the ankle.
        a.Ball(legs[side][3], "shoe", S::Shoes, {0, 0, p.footLength * 0.2f},
               {p.footWidth, p.footHeight * 2, p.footLength});
    }

    // Number plates: a quad's front faces -z, so the chest one is turned to face +z.
    h->plate_ = std::make_shared<Texture2D>(kPlateWidth, kPlateHeight);
    h->plate_->name = "humanoid/plate";
    // Without linear filtering the small digits keep hard pixel edges when enlarged.
    h->plate_->filterLinear = false;
    // Both plates share this material, so one texture shows the number on chest and back.
    h->materials_[static_cast<size_t>(S::Plate)]->texture = h->plate_;
    // The torso is 0.85 of its radius deep; the extra 0.006 lifts the quads off its surface, where
    // they would otherwise flicker against it.
    const float plateY = p.chest * 0.45f, plateZ = p.torsoRadius * 0.85f + 0.006f;
    auto quad = Mesh::Primitive(PrimitiveType::Quad);
    const Vector3 plateScale{def.plateSize.x, def.plateSize.y, 1};
    a.Part(chest, "plateFront", S::Plate, quad, {0, plateY, plateZ}, plateScale, Quat::Euler(0, 180, 0));
    a.Part(chest, "plateBack", S::Plate, quad, {0, plateY, -plateZ}, plateScale);
    // Must follow the plate's creation, since SetNumber draws nothing without one. A negative
    // number still paints the plate white.
    h->SetNumber(options.number);

    // One soft disc under the hips keeps the figure grounded without a shadow pass for every part.
    if (def.blobShadow)
        for (const auto& part : h->renderers_[static_cast<size_t>(S::Trousers)])
            if (part && part->gameObject()->name == "pelvis.hips") {
                // The legs are in the Trousers slot too, so the name test picks the hips alone.
                // Renaming that part in the call above would lose the disc.
                part->blobShadow = true;
                part->blobShadowRadius = p.hipSpacing + p.footLength * 0.6f;
            }

    // Adds up the joints from the ground to the head bone, then the head up to its crown; a hat is
    // not counted.
    h->height_ = hipY + hipDrop + p.pelvis + p.spine + p.chest + p.neck + r * 1.95f;
    // Comes after the whole hierarchy is in place, so the bones exist when the controller loads.
    // An empty controller name leaves the figure without an Animator.
    if (!options.controller.empty()) root->AddComponent<Animator>()->LoadController(options.controller);
    return root;
}

PrefabBuilder HumanoidBuilder::Prefab(HumanoidOptions options) {
    // The options are captured by value, so the builder can be kept after this call returns, and
    // each use builds a new figure.
    return [options](Transform* parent) { return Build(options, parent); };
}
