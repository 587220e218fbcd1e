// The common scene pieces.
#include "games/common/SceneBuild.h"

#include "core/SceneKit.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/EffectPrefab.h"
#include "ui/skins/SkinKit.h"

namespace SceneBuild {

void BeginLevelCommon(const SunDef& sun) {
    SceneKit::AddGameMaster(true);
    SceneKit::EnsurePersistentManagers();
    GameObject* light = GameObject::Create("Sun");
    light->transform()->SetRotation(Quat::Euler(sun.euler.x, sun.euler.y, sun.euler.z));
    light->AddComponent<Light>()->intensity = sun.intensity;
}

GameObject* Box(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                const Color& color, bool castShadows, bool isStatic) {
    return Box(name, parent, centre, size, Material::Create(color), castShadows, isStatic);
}

GameObject* Box(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                const std::shared_ptr<Material>& material, bool castShadows, bool isStatic) {
    return Primitive(name, parent, PrimitiveType::Box, centre, size, material, castShadows, isStatic);
}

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
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = top;
    HumanoidOptions options;
    options.name = "Player";
    GameObject* g = HumanoidBuilder::Build(look, options, parent);
    g->SetTag("Player");
    SkinKit::DressPlayer(g->GetComponent<Humanoid>());
    return g;
}

GameObject* WinEffect(Transform* camera, const Vector3& localPosition) {
    GameObject* confetti =
        GameObject::Instantiate(EffectPrefab::Particles("WinConfetti", {"confetti"}, true), camera);
    if (!confetti) return nullptr;
    confetti->transform()->SetLocalPosition(localPosition);
    confetti->SetActive(false);
    return confetti;
}

}  // namespace SceneBuild
