// The props of a figure, sized in the bone's local units.
#include "engine/anim/HumanoidDressing.h"

#include "engine/anim/Humanoid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>

namespace HumanoidDressing {

namespace {

// Builds one coloured mesh object under the given parent. The Add functions look up their anchor
// and return early on null before calling it, so no object is created for a missing bone. They
// then set the local pose, which the parent's transform carries along.
GameObject* Prop(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, const Color& color) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    g->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(color));
    return g;
}

}  // namespace

GameObject* AddGun(Humanoid& figure, const Color& color) {
    Transform* hand = figure.Bone(HumanBone::HandR);
    if (!hand) return nullptr;
    GameObject* gun = Prop("Gun", hand, Mesh::Primitive(PrimitiveType::Box), color);
    // Fixed numbers, unlike the mask's, so the gun doesn't adapt to the figure's proportions.
    gun->transform()->SetLocalPosition({0, -0.05f, 0.18f});
    gun->transform()->SetLocalScale({0.08f, 0.12f, 0.5f});
    return gun;
}

GameObject* AddCap(Humanoid& figure, const Color& color) {
    Transform* anchor = figure.hatAnchor();
    if (!anchor) return nullptr;
    GameObject* cap = Prop("Cap", anchor, Mesh::CreateCylinder(0.5f, 1, 20), color);
    // Unequal x and z make the round cylinder an oval, 0.36 by 0.4.
    cap->transform()->SetLocalScale({0.36f, 0.12f, 0.4f});
    return cap;
}

GameObject* AddMask(Humanoid& figure, const Color& color, const Color& ringColor) {
    Transform* head = figure.Bone(HumanBone::Head);
    if (!head) return nullptr;
    // Every mask measure is a multiple of this radius, so the mask fits any head size.
    const float r = figure.bones()[static_cast<size_t>(HumanBone::Head)].radius;
    GameObject* mask = Prop("Mask", head, Mesh::Primitive(PrimitiveType::Sphere), color);
    mask->transform()->SetLocalPosition({0, r * 0.1f, r * 0.78f});
    mask->transform()->SetLocalScale({r * 1.5f, r * 1.5f, r * 0.3f});
    GameObject* ring = Prop("Ring", mask->transform(), Mesh::CreateCylinder(0.5f, 1, 20), ringColor);
    // In the mask's scaled space: 0.45 * 0.3r = 0.135r ahead of its centre, so 0.915r from the
    // head's origin.
    ring->transform()->SetLocalPosition({0, 0, 0.45f});
    // Tips the cylinder's axis from y to z, so its flat face points forward.
    ring->transform()->SetLocalEulerAngles({90, 0, 0});
    ring->transform()->SetLocalScale({0.42f, 0.1f, 0.42f});
    return mask;
}

}  // namespace HumanoidDressing
