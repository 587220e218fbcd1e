// Hats as small assemblies of primitive meshes, measured in head radii so they fit any figure size.
#include "ui/skins/HatBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Assembles a hat from primitive meshes under one root object, and generates the ring mesh that
// the halo uses. Build makes the root and two materials, then hands them to BuildShape, whose
// switch places the parts through HatParts::Add. Positions and sizes are written in head radii and
// Add multiplies them by the real radius, so one set of numbers fits heads of any size. BuildAll
// repeats this for a fixed list of kinds.
struct HatParts {
    GameObject* root;
    std::shared_ptr<Material> main, accent;
    float r;

    /// A part at (x, y, z) head radii from the anchor, scaled by `size` head radii.
    GameObject* Add(const char* name, std::shared_ptr<Mesh> mesh, bool accentColour, Vector3 pos,
                    Vector3 size, Vector3 euler = {0, 0, 0}) const {
        GameObject* g = GameObject::Create(name, root->transform());
        // With r = 0.5, the cap's dome at y = -0.18 lands 0.09 units below the anchor, and its
        // width scale of 2.24 becomes 1.12.
        g->transform()->SetLocalPosition(pos * r);
        g->transform()->SetLocalRotation(Quat::Euler(euler));
        g->transform()->SetLocalScale(size * r);
        g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        MeshRenderer* mr = g->AddComponent<MeshRenderer>();
        mr->SetMaterial(accentColour ? accent : main);
        mr->castShadows = false;  // hats are small; the figure's blob shadow grounds it
        return g;
    }
};

std::shared_ptr<Mesh> Sphere() {
    return Mesh::Primitive(PrimitiveType::Sphere);
}
std::shared_ptr<Mesh> Box() {
    return Mesh::Primitive(PrimitiveType::Box);
}
/// Unit cylinder primitive is 2 tall and 0.5 in radius: these scales make a cylinder of radius `radius`
/// and height `height` (head radii).
Vector3 CylinderSize(float radius, float height) {
    // Radius 1.14 and height 0.3 give the scale {2.28, 0.15, 2.28}: doubling makes up for the 0.5
    // radius, halving for the height of 2.
    return {radius * 2, height * 0.5f, radius * 2};
}
std::shared_ptr<Mesh> Cylinder() {
    return Mesh::Primitive(PrimitiveType::Cylinder);
}
/// The cone primitive has its base at y = 0, height 1 and radius 0.5.
Vector3 ConeSize(float radius, float height) {
    // With the base as origin, a cone's position marks where it starts, not its middle, and a
    // rotation tilts it about its base.
    return {radius * 2, height, radius * 2};
}
std::shared_ptr<Mesh> Cone() {
    return Mesh::Primitive(PrimitiveType::Cone);
}

// +z is the front of the head and +x the figure's right. The bool passed to Add picks the accent
// material over the main one.
void BuildShape(HatKind kind, const HatParts& h) {
    switch (kind) {
        case HatKind::None:
            break;
        case HatKind::Cap:
            // The dome's lower edge stays above the eyes (about 0.8 head radii below the anchor).
            h.Add("dome", Sphere(), false, {0, -0.18f, 0}, {2.24f, 1.25f, 2.24f});
            h.Add("brim", Box(), true, {0, -0.42f, 1.0f}, {1.5f, 0.12f, 0.95f}, {-8, 0, 0});
            h.Add("button", Sphere(), true, {0, 0.43f, 0}, {0.22f, 0.16f, 0.22f});
            break;
        case HatKind::Beanie:
            h.Add("dome", Sphere(), false, {0, -0.2f, 0}, {2.26f, 1.6f, 2.26f});
            h.Add("cuff", Cylinder(), true, {0, -0.52f, 0}, CylinderSize(1.14f, 0.3f));
            h.Add("pompom", Sphere(), true, {0, 0.62f, 0}, {0.5f, 0.5f, 0.5f});
            break;
        case HatKind::Bucket:
            h.Add("crown", Cylinder(), false, {0, -0.02f, 0}, CylinderSize(0.98f, 0.8f));
            // The band's radius is 0.02 larger than the crown's, so it shows as a stripe; at an
            // equal radius the two surfaces would coincide and flicker.
            h.Add("band", Cylinder(), true, {0, -0.26f, 0}, CylinderSize(1.0f, 0.2f));
            h.Add("brim", Cylinder(), false, {0, -0.42f, 0}, CylinderSize(1.6f, 0.08f));
            break;
        case HatKind::Headband:
            h.Add("band", Cylinder(), false, {0, -0.5f, 0}, CylinderSize(1.1f, 0.28f));
            // The badge's z equals the band's radius of 1.1, which puts it on the front surface;
            // the ties at z = -1.12 hang just behind the back.
            h.Add("badge", Box(), true, {0, -0.5f, 1.1f}, {0.45f, 0.2f, 0.06f});
            h.Add("tie_L", Box(), false, {-0.15f, -0.75f, -1.12f}, {0.14f, 0.5f, 0.05f}, {0, 0, -18});
            h.Add("tie_R", Box(), false, {0.15f, -0.75f, -1.12f}, {0.14f, 0.5f, 0.05f}, {0, 0, 18});
            break;
        case HatKind::Bow:
            // Sits on the figure's right, towards the front.
            h.Add("loop_L", Sphere(), false, {0.22f, -0.02f, 0.3f}, {0.72f, 0.46f, 0.3f}, {0, 0, 22});
            h.Add("loop_R", Sphere(), false, {0.86f, -0.28f, 0.3f}, {0.72f, 0.46f, 0.3f}, {0, 0, 22});
            // The knot sits midway between the loops, x = (0.22 + 0.86) / 2 = 0.54 and y = -0.15,
            // and 0.06 further forward so that it shows in front of them. Moving a loop means
            // moving the knot too.
            h.Add("knot", Sphere(), true, {0.54f, -0.15f, 0.36f}, {0.26f, 0.26f, 0.26f});
            break;
        case HatKind::Crown: {
            h.Add("band", Cylinder(), false, {0, 0.06f, 0}, CylinderSize(0.74f, 0.4f));
            constexpr int kSpikes = 5;
            for (int i = 0; i < kSpikes; ++i) {
                // The spikes stand 72 degrees apart. Spike 0 has angle 0, so it is at {0, 0.26,
                // 0.58}, directly above the gem at the front.
                const float a = 6.2831853f * static_cast<float>(i) / kSpikes;
                const std::string name = "spike" + std::to_string(i);
                // A ring radius of 0.58 plus the spike's own 0.17 reaches 0.75, about flush with
                // the band's 0.74.
                h.Add(name.c_str(), Cone(), false, {std::sin(a) * 0.58f, 0.26f, std::cos(a) * 0.58f},
                      ConeSize(0.17f, 0.42f));
            }
            h.Add("gem", Sphere(), true, {0, 0.06f, 0.74f}, {0.22f, 0.22f, 0.12f});
            break;
        }
        case HatKind::TopHat:
            h.Add("brim", Cylinder(), false, {0, -0.1f, 0}, CylinderSize(1.25f, 0.07f));
            h.Add("tube", Cylinder(), false, {0, 0.5f, 0}, CylinderSize(0.74f, 1.15f));
            h.Add("band", Cylinder(), true, {0, 0.04f, 0}, CylinderSize(0.76f, 0.22f));
            break;
        case HatKind::Horns:
            // The horns mirror each other: x and the z rotation change sign together, so an edit
            // to one has to be repeated with the opposite sign on the other.
            h.Add("horn_L", Cone(), false, {-0.55f, -0.45f, 0.15f}, ConeSize(0.3f, 1.05f), {0, 0, 30});
            h.Add("horn_R", Cone(), false, {0.55f, -0.45f, 0.15f}, ConeSize(0.3f, 1.05f), {0, 0, -30});
            break;
        case HatKind::Halo: {
            // The ring is already made in head radii, so its size stays 1 and Add alone brings it
            // to world scale.
            h.Add("ring", HatBuilder::Torus(0.78f, 0.1f), false, {0, 0.55f, 0}, {1, 1, 1});
            break;
        }
    }
}

}  // namespace

GameObject* HatBuilder::Build(HatKind kind, const Color& main, const Color& accent, float headRadius,
                              Transform* anchor) {
    // Returns before anything is created, so None leaves no empty object under the anchor.
    if (kind == HatKind::None) return nullptr;
    GameObject* root = GameObject::Create("Hat_" + std::string(SkinLooks::HatName(kind)), anchor);
    HatParts parts{root, Material::Create(main), Material::Create(accent), headRadius};
    parts.main->name = "hat/main";
    parts.accent->name = "hat/accent";
    // The halo alone gets an emission. A white main colour gives {0.7, 0.7, 0.5}, a slightly
    // yellow glow.
    if (kind == HatKind::Halo) parts.main->emission = Color{main.r * 0.7f, main.g * 0.7f, main.b * 0.5f, 1};
    BuildShape(kind, parts);
    return root;
}

std::vector<GameObject*> HatBuilder::BuildAll(const Color& main, const Color& accent, float headRadius,
                                              Transform* anchor) {
    std::vector<GameObject*> out;
    // None is left out because Build returns null for it and the SetActive below would go through
    // that null. A new kind of hat has to be added here as well as to BuildShape.
    for (HatKind k : {HatKind::Cap, HatKind::Beanie, HatKind::Bucket, HatKind::Headband, HatKind::Bow,
                      HatKind::Crown, HatKind::TopHat, HatKind::Horns, HatKind::Halo}) {
        GameObject* g = Build(k, main, accent, headRadius, anchor);
        g->SetActive(false);
        out.push_back(g);
    }
    return out;
}

// Sweeps a circle of `sides` steps around a larger one of `segments` steps, then joins
// neighbouring points into two triangles per cell. Counts below 3 are raised to 3, the fewest that
// enclose an area. The defaults of 24 and 8 give 25 * 9 = 225 vertices and 24 * 8 * 2 = 384
// triangles.
std::shared_ptr<Mesh> HatBuilder::Torus(float radius, float tube, int segments, int sides) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    constexpr float kTau = 6.2831853f;
    // Both loops run to `<=`, repeating the first points at the end. The duplicates carry a uv of
    // 1, where sharing the first points would run the last cell's texture back to 0.
    for (int i = 0; i <= segments; ++i) {
        const float u = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 centre{std::cos(u) * radius, 0, std::sin(u) * radius};
        const Vector3 out{std::cos(u), 0, std::sin(u)};
        for (int j = 0; j <= sides; ++j) {
            const float v = kTau * static_cast<float>(j) / static_cast<float>(sides);
            // `out` and up are perpendicular unit vectors, so n already has length 1 and serves as
            // the normal unchanged.
            const Vector3 n = out * std::cos(v) + Vec3::up * std::sin(v);
            mesh->vertices.push_back(centre + n * tube);
            mesh->normals.push_back(n);
            mesh->uv.push_back({static_cast<float>(i) / static_cast<float>(segments),
                                static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    // Each step around the ring stores sides + 1 vertices in a row, so with 8 sides at(2, 3) is 2
    // * 9 + 3 = 21.
    const auto at = [sides](int i, int j) { return static_cast<uint32_t>(i * (sides + 1) + j); };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            const uint32_t quad[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            for (const auto& tri : {std::array<uint32_t, 3>{quad[0], quad[1], quad[2]},
                                    std::array<uint32_t, 3>{quad[0], quad[2], quad[3]}}) {
                const Vector3 &a = mesh->vertices[tri[0]], &b = mesh->vertices[tri[1]],
                              &c = mesh->vertices[tri[2]];
                // The sum is not normalised, since the test below uses just the sign of the dot
                // product.
                const Vector3 n = mesh->normals[tri[0]] + mesh->normals[tri[1]] + mesh->normals[tri[2]];
                // Wind each triangle so its face normal agrees with the surface normal.
                if (glm::dot(glm::cross(b - a, c - a), n) >= 0) {
                    mesh->indices.insert(mesh->indices.end(), {tri[0], tri[1], tri[2]});
                } else {
                    mesh->indices.insert(mesh->indices.end(), {tri[0], tri[2], tri[1]});
                }
            }
        }
    mesh->MarkChanged();
    return mesh;
}
