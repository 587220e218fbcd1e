// The showcase scene: bright playground colours under a soft sun, figures sharing two meshes so the
// crowd draws as a couple of instanced batches.
#include "engine/render/RenderShowcase.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"

#include <array>

namespace {

// Builds a fixed scene out of plain shapes and returns pointers to the parts a caller may want to
// adjust or check. MakeShape turns a mesh, a material and a position into a drawable object, and
// the builder calls it for the ground, the props and both parts of each figure. Jitter replaces
// random numbers with a hash of the figure's index, so positions, turns and colours repeat
// exactly. Meshes and materials are made once and shared where possible, which lets the renderer
// merge the crowd into few draws.
GameObject* MakeShape(const char* name, const std::shared_ptr<Mesh>& mesh,
                      const std::shared_ptr<Material>& mat, Transform* parent, const Vector3& localPos) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(localPos);
    g->AddComponent<MeshFilter>()->mesh = mesh;
    g->AddComponent<MeshRenderer>()->SetMaterial(mat);
    return g;
}

/// A small fixed hash in 0..1, so the crowd's jitter does not depend on the game's random seed.
float Jitter(int i, int salt) {
    // Unsigned overflow wraps by definition, so the result is the same everywhere. Each salt gives
    // a separate series for the same index.
    uint32_t h = static_cast<uint32_t>(i) * 747796405u + static_cast<uint32_t>(salt) * 2891336453u;
    h = ((h >> ((h >> 28) + 4)) ^ h) * 277803737u;
    h = (h >> 22) ^ h;
    // Keeps the low 16 bits, so both ends can occur: 0 gives 0.0 and 65535 gives exactly 1.0.
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

}  // namespace

RenderShowcase BuildRenderShowcase() {
    RenderShowcase show;
    show.skyColor = {0.56f, 0.80f, 0.96f, 1};
    show.floorColor = {0.50f, 0.80f, 0.52f, 1};

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 7.2f, -10.5f});
    camObj->transform()->LookAt(Vector3(0, 0.6f, 5.0f));
    show.camera = camObj->AddComponent<Camera>();
    show.camera->fieldOfView = 55;
    show.camera->backgroundColor = show.skyColor;
    show.camera->farClipPlane = 200;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(52, 28, 0));
    show.light = sun->AddComponent<Light>();
    show.light->color = {1.0f, 0.96f, 0.88f, 1};
    show.light->intensity = 0.85f;

    // The ground: a rubber mat with a painted court on it, and a low kerb round the court.
    auto floorMat = Material::Create(show.floorColor);
    GameObject* floor = MakeShape("Floor", Mesh::CreatePlane(60, 90), floorMat, nullptr, {0, 0, 20});
    floor->isStatic = true;
    floor->GetComponent<MeshRenderer>()->castShadows = false;  // nothing lies under it: save the fill
    auto court = MakeShape("Court", Mesh::CreateBox({9.5f, 0.04f, 19}),
                           Material::Create({0.98f, 0.90f, 0.74f, 1}), nullptr, {0, 0.02f, 7.2f});
    court->isStatic = true;
    court->GetComponent<MeshRenderer>()->castShadows = false;
    auto lineMat = Material::Create({1, 1, 1, 1});
    auto ringMesh = Mesh::CreateCylinder(1.6f, 0.02f, 48);
    MakeShape("Centre Ring", ringMesh, Material::Create({0.96f, 0.45f, 0.38f, 1}), nullptr,
              {0, 0.045f, 7.2f});
    // Painted in the court's colour and set 0.005 above the ring, it covers the ring's middle and
    // leaves a band 1.6 - 1.35 = 0.25 wide.
    MakeShape("Centre Spot", Mesh::CreateCylinder(1.35f, 0.02f, 48),
              Material::Create({0.98f, 0.90f, 0.74f, 1}), nullptr, {0, 0.05f, 7.2f});
    auto kerbMat = Material::Create({0.30f, 0.55f, 0.95f, 1});
    auto sideKerb = Mesh::CreateBox({0.35f, 0.25f, 19.7f});
    MakeShape("Kerb L", sideKerb, kerbMat, nullptr, {-4.925f, 0.125f, 7.2f});
    MakeShape("Kerb R", sideKerb, kerbMat, nullptr, {4.925f, 0.125f, 7.2f});
    // The width reaches the outer edges of both side kerbs: 2 x 4.925 + 0.35 = 10.2.
    MakeShape("Kerb Far", Mesh::CreateBox({10.2f, 0.25f, 0.35f}), kerbMat, nullptr, {0, 0.125f, 17.05f});

    // Props beside the court: stacked toy blocks and striped posts.
    auto block = Mesh::CreateBox({1, 1, 1});
    const std::array<Color, 4> blockColors = {Color{1.0f, 0.78f, 0.18f, 1}, Color{0.95f, 0.35f, 0.45f, 1},
                                              Color{0.45f, 0.40f, 0.92f, 1}, Color{1.0f, 0.55f, 0.20f, 1}};
    for (int i = 0; i < 4; ++i) {
        // Remainder and quotient of i make two stacks of two: blocks 0 and 2 share x -6.4 and z
        // 13, blocks 1 and 3 share x -6.1 and z 14.2, at heights 0.5 and 1.5.
        GameObject* b = MakeShape("Block", block, Material::Create(blockColors[i]), nullptr,
                                  {-6.4f + static_cast<float>(i % 2) * 0.3f, 0.5f + static_cast<float>(i / 2),
                                   13.0f + static_cast<float>(i % 2) * 1.2f});
        b->transform()->SetRotation(Quat::Euler(0, 12.0f * static_cast<float>(i), 0));
    }
    auto post = Mesh::CreateCylinder(0.18f, 2.4f, 20);
    auto postMat = Material::Create({0.98f, 0.98f, 0.98f, 1});
    auto capMat = Material::Create({0.95f, 0.30f, 0.28f, 1});
    auto cap = Mesh::CreateSphere(0.26f, 16, 10);
    for (int i = 0; i < 3; ++i) {
        const Vector3 base(6.2f, 0, 9.0f + 5.0f * static_cast<float>(i));
        MakeShape("Post", post, postMat, nullptr, base + Vector3(0, 1.2f, 0));
        MakeShape("Post Cap", cap, capMat, nullptr, base + Vector3(0, 2.5f, 0));
    }

    // The crowd: five abreast, ten deep, facing the camera; bodies share one mesh, heads another.
    const std::array<Color, 6> suits = {Color{0.94f, 0.27f, 0.26f, 1}, Color{1.00f, 0.60f, 0.16f, 1},
                                        Color{1.00f, 0.85f, 0.22f, 1}, Color{0.22f, 0.52f, 0.96f, 1},
                                        Color{0.62f, 0.38f, 0.92f, 1}, Color{0.98f, 0.46f, 0.72f, 1}};
    const std::array<Color, 3> skins = {Color{0.99f, 0.83f, 0.68f, 1}, Color{0.88f, 0.66f, 0.48f, 1},
                                        Color{0.62f, 0.43f, 0.30f, 1}};
    std::array<std::shared_ptr<Material>, 6> suitMats;
    for (size_t i = 0; i < suits.size(); ++i)
        suitMats[i] = Material::Create(suits[i]);
    std::array<std::shared_ptr<Material>, 3> skinMats;
    for (size_t i = 0; i < skins.size(); ++i)
        skinMats[i] = Material::Create(skins[i]);
    auto body = Mesh::CreateCapsule(0.3f, 1.15f, 16, 6);
    auto head = Mesh::CreateSphere(0.25f, 16, 10);
    for (int i = 0; i < 50; ++i) {
        const int col = i % 5, row = i / 5;
        // Columns run from -2.8 to 2.8 in steps of 1.4, and the jitter moves a figure by at most
        // 0.175 either way, so neighbours in a row stay at least 1.05 apart between centres. The
        // height 0.04 is the top of the court.
        const Vector3 pos(-2.8f + 1.4f * static_cast<float>(col) + (Jitter(i, 1) - 0.5f) * 0.35f, 0.04f,
                          0.4f + 1.55f * static_cast<float>(row) + (Jitter(i, 2) - 0.5f) * 0.35f);
        GameObject* fig = GameObject::Create("Figure");
        fig->transform()->SetPosition(pos);
        // Half a turn faces the figure towards the camera, and the jitter adds up to 25 degrees
        // either way.
        fig->transform()->SetRotation(Quat::Euler(0, 180.0f + (Jitter(i, 3) - 0.5f) * 50.0f, 0));
        // The factor stays just under 6 because Jitter can return exactly 1.0, which would
        // otherwise index past the last suit.
        const size_t suit = static_cast<size_t>(Jitter(i, 4) * 5.999f);
        GameObject* b = MakeShape("Body", body, suitMats[suit], fig->transform(), {0, 0.575f, 0});
        b->GetComponent<MeshRenderer>()->blobShadow = true;
        b->GetComponent<MeshRenderer>()->blobShadowRadius = 0.42f;
        // The skin index cycles 1, 0, 2 as i grows, independent of the hashed suit colour.
        MakeShape("Head", head, skinMats[static_cast<size_t>(i * 5 + 1) % skins.size()], fig->transform(),
                  {0, 1.38f, 0});
        // Index 2 is row 0, column 2: the middle of the nearest row.
        if (i == 2) b->GetComponent<MeshRenderer>()->outline = true;  // the highlighted one, front and centre
        // figures and figureColors grow together, so the same index in both describes one figure.
        show.figures.push_back(fig->transform());
        show.figureColors.push_back(suits[suit]);
    }
    return show;
}
