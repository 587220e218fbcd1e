// How a fallen figure looks: drawn through the renderer on a hidden window, with its blood pool under it.
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

Color PixelAt(const std::vector<uint8_t>& rgba, int width, int height, const Vector3& screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, height - 1);
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

}  // namespace

TEST(RagdollLook, AFallenFigureLiesInItsBloodOnTheFloor) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL, D-Bus and the GL driver keep allocations until the process ends (some made by JIT-compiled
    // driver code that no suppression can name). Leak checks are off for this test only; address checks
    // stay on.
    __lsan::ScopedDisabler driverAllocations;
#endif
    WindowConfig config;
    config.visible = false;
    config.vsync = false;
    auto window = Window::Open(config);
    if (!window) GTEST_SKIP() << "No display for a window: run the drawing tests under xvfb-run";
    HeadlessEngine game;
    auto created = Renderer::Create(std::move(window));
    ASSERT_TRUE(created) << "the renderer could not start on this GL";
    created->present = false;
    Renderer* renderer = game.engine().AddModule(std::move(created));

    const Color floorColor{0.50f, 0.80f, 0.52f, 1};
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 50;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(50, 30, 0));
    sun->AddComponent<Light>();
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(30, 30);
    floor->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(floorColor));
    auto* ground = floor->AddComponent<BoxCollider>();
    ground->SetSize({30, 1, 30});
    ground->SetCenter({0, -0.5f, 0});

    GameObject* figure = HumanoidBuilder::Build();
    RagdollControl* ragdoll = RagdollBuilder::Build(figure);
    auto* humanoid = figure->GetComponent<Humanoid>();
    GameObject* splash = GameObject::Instantiate(EffectPrefab::Particles("FxBlood", {"blood_splash"}, false));
    BloodPS* blood = GameObject::Instantiate(BloodPS::Prefab())->GetComponent<BloodPS>();
    game.RunFrames(5);

    // Shot from the front: the body goes down backwards, blood flies from the chest, a pool follows.
    ragdoll->ActiveRagdoll(true);
    ragdoll->AddForce({0, 0, -400});
    splash->transform()->SetPosition(humanoid->Bone(HumanBone::Chest)->position());
    splash->GetComponent<ParticleSystem>()->Play();
    blood->ShowAndPause(humanoid->Bone(HumanBone::Pelvis), 1.0f, 0.01f, 1.5f);
    game.RunFor(3);

    // Framed from above and in front of where the body came to rest, as the games' cameras look down.
    const Vector3 rest = humanoid->Bone(HumanBone::Pelvis)->position();
    cam->transform()->SetPosition(rest + Vector3(1.2f, 3.6f, -2.6f));
    cam->transform()->LookAt(rest + Vector3(0, 0, 0.2f));
    if (const char* out = std::getenv("RECESS_RAGDOLL_PNG")) renderer->RequestScreenshot(out);
    game.RunFrames(1);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(rgba));
    const int w = renderer->frameWidth(), h = renderer->frameHeight();
    Camera* main = Camera::main();

    EXPECT_GT(renderer->stats().billboards, 0) << "the pool's particles are drawn";
    // The pool's centre lies beside the body: look around it for blood red over the green floor.
    const Vector3 pool = blood->transform()->position();
    int red = 0;
    for (float dx = -0.3f; dx <= 0.3f; dx += 0.1f)
        for (float dz = -0.3f; dz <= 0.3f; dz += 0.1f) {
            const Color c = PixelAt(rgba, w, h, main->WorldToScreenPoint(pool + Vector3(dx, 0, dz)));
            red += (c.r > c.g + 0.15f && c.r > c.b + 0.15f) ? 1 : 0;
        }
    EXPECT_GT(red, 3) << "blood shows on the floor";
    const Color chest =
        PixelAt(rgba, w, h, main->WorldToScreenPoint(humanoid->Bone(HumanBone::Chest)->position()));
    EXPECT_GT(std::max({std::abs(chest.r - floorColor.r), std::abs(chest.g - floorColor.g),
                        std::abs(chest.b - floorColor.b)}),
              0.1f)
        << "the figure is drawn where its chest lies";
}
