// The common scene pieces.
#include "games/common/SceneBuild.h"

#include "core/SceneKit.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/EffectPrefab.h"
#include "ui/skins/SkinKit.h"

namespace SceneBuild {

void BeginLevelCommon(const SunDef& sun) {
    SceneKit::AddGameMaster(true);
    SceneKit::EnsurePersistentManagers();
    GameObject* light = GameObject::Create("Sun");
    light->transform()->SetRotation(Quat::Euler(sun.euler.x, sun.euler.y, sun.euler.z));
    // The sun gets a rotation and an intensity; its position stays as created.
    light->AddComponent<Light>()->intensity = sun.intensity;
}

Camera* MainCamera(const Vector3& position, const Vector3& lookAt, float fieldOfView, const Color& background) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(position);
    // LookAt aims from where the camera stands, so the position has to be set first.
    camObj->transform()->LookAt(lookAt);
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = background;
    // Being the camera's child, the confetti keeps its place ahead of and above the view wherever
    // the camera goes.
    WinEffect(camObj->transform(), {0, 2.5f, 6});
    return cam;
}

// Each call makes a new material. Boxes that should share one, to be recoloured together, go
// through the overload that takes a material.
GameObject* Box(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                const Color& color, bool castShadows, bool isStatic) {
    return Box(name, parent, centre, size, Material::Create(color), castShadows, isStatic);
}

GameObject* Box(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                const std::shared_ptr<Material>& material, bool castShadows, bool isStatic) {
    return Primitive(name, parent, PrimitiveType::Box, centre, size, material, castShadows, isStatic);
}

// Both Box overloads end here. Centre and size are local, so a scaled parent scales them too, and
// size is a plain scale on the primitive's own mesh: a cylinder 2 high with y 0.5 stands 1 high.
// No collider is added; a piece that must block or be hit needs its own.
GameObject* Primitive(const std::string& name, Transform* parent, PrimitiveType type, const Vector3& centre,
                      const Vector3& size, const std::shared_ptr<Material>& material, bool castShadows,
                      bool isStatic) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(centre);
    g->transform()->SetLocalScale(size);
    g->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(type);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetMaterial(material);
    r->castShadows = castShadows;
    g->isStatic = isStatic;
    return g;
}

GameObject* PlayerFigure(const Color& top, Transform* parent) {
    HumanoidDef look = HumanoidDef::Default();
    // Only the top's colour is changed, on a copy of the default look, so other figures keep
    // theirs.
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = top;
    HumanoidOptions options;
    options.name = "Player";
    GameObject* g = HumanoidBuilder::Build(look, options, parent);
    g->SetTag("Player");
    // Dressing works on the Humanoid component, so it follows the build.
    SkinKit::DressPlayer(g->GetComponent<Humanoid>());
    return g;
}

GameObject* WinEffect(Transform* camera, const Vector3& localPosition) {
    GameObject* confetti =
        GameObject::Instantiate(EffectPrefab::Particles("WinConfetti", {"confetti"}, true), camera);
    if (!confetti) return nullptr;
    confetti->transform()->SetLocalPosition(localPosition);
    // Left inactive: the confetti stays unseen until something activates it at the win.
    confetti->SetActive(false);
    return confetti;
}

// Meant for one call per figure, as each call adds another body and capsule.
void PersonBody(GameObject* figure, bool kinematic, float centreHeight) {
    if (!figure) return;
    auto* body = figure->AddComponent<Rigidbody>();
    body->SetMass(60);
    body->SetUseGravity(false);
    body->SetKinematic(kinematic);
    // With gravity off and Y frozen the figure keeps its height and moves over the ground plane
    // alone; frozen rotation keeps a collision from toppling it.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* capsule = figure->AddComponent<CapsuleCollider>();
    // A centreHeight of 0.9, half the capsule's 1.8, puts its lower end at the figure's origin,
    // which suits a root at the feet.
    capsule->SetCenter({0, centreHeight, 0});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
}

BloodPS* BloodSplash(const std::string& owner) {
    // Created without a parent, so it neither moves nor is switched off with its owner; the caller
    // has to place it. The owner shows only in the name: "Guard" gives "Guard_Blood".
    GameObject* b = GameObject::Instantiate(EffectPrefab::Particles("BloodSplash", {"blood_splash"}, false));
    // A failed instantiation is passed on as null, which callers must expect.
    if (!b) return nullptr;
    b->name = owner + "_Blood";
    return b->AddComponent<BloodPS>();
}

}  // namespace SceneBuild
