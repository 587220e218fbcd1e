// Static batching: which meshes merge, that the merged mesh keeps every triangle in place, and its timing.
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "gameplay/behaviours/StaticBatchingInStart.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

// Builds a small level of boxes, lets the batching behaviour run after its delay, and checks which
// parts merged and that the merged triangles lie where the parts were. Part makes one box under
// the level at a world position, static unless told otherwise, and Combined collects the merged
// meshes afterwards. The parts are a matching pair, one with a material of its own, and one that
// shares the pair's material but is not static.
MeshRenderer* Part(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material, const Vector3& at, bool isStatic = true) {
    GameObject* g = GameObject::Create(name, parent);
    g->isStatic = isStatic;
    g->transform()->SetPosition(at);
    g->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetMaterial(material);
    return r;
}

// Merged meshes are recognised by their object's name alone, so this string must match the one the
// batching code gives them.
std::vector<MeshFilter*> Combined(GameObject* root) {
    std::vector<MeshFilter*> out;
    for (MeshFilter* f : root->GetComponentsInChildren<MeshFilter>())
        if (f->gameObject()->name == "Combined Mesh") out.push_back(f);
    return out;
}

}  // namespace

TEST(StaticBatching, MergesStaticMeshesSharingAMaterialAfterTheDelay) {
    HeadlessEngine game;
    GameObject* level = GameObject::Create("Level");
    // The root is moved off the origin, so a merge that mixed up local and world space would put
    // its triangles in the wrong place.
    level->transform()->SetPosition({0, 0, 5});
    auto box = Mesh::CreateBox({1, 1, 1});
    auto stone = Material::Create(Color::Grey());
    auto grass = Material::Create(Color::Green());
    MeshRenderer* a = Part("A", level->transform(), box, stone, {1, 0, 5});
    MeshRenderer* b = Part("B", level->transform(), box, stone, {3, 0, 5});
    // A negative scale on one axis reverses the winding of the triangles, so the merge has to turn
    // their index order round or the faces would point inward.
    b->transform()->SetLocalScale({-1, 2, 1});  // mirrored
    MeshRenderer* lone = Part("Lone", level->transform(), box, grass, {5, 0, 5});
    MeshRenderer* moving = Part("Moving", level->transform(), box, stone, {7, 0, 5}, false);

    auto* batching = level->AddComponent<StaticBatchingInStart>();
    batching->_delayStart = 0.5f;
    game.RunFor(0.4);
    EXPECT_TRUE(Combined(level).empty());
    game.RunFor(0.2);

    const auto merged = Combined(level);
    ASSERT_EQ(merged.size(), 1u) << "one group of two; a lone material and a moving part stay as they are";
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(lone->enabled());
    EXPECT_TRUE(moving->enabled());
    EXPECT_NE(a->GetComponent<MeshFilter>()->mesh, nullptr) << "colliders and baking still read the parts";
    EXPECT_EQ(merged[0]->GetComponent<MeshRenderer>()->materials.front(), stone);

    // Every merged triangle sits where the part drew it and still faces out of its part.
    const Mesh& m = *merged[0]->mesh;
    ASSERT_EQ(m.vertices.size(), box->vertices.size() * 2);
    ASSERT_EQ(m.indices.size(), box->indices.size() * 2);
    const Matrix4x4 toWorld = merged[0]->transform()->localToWorldMatrix();
    for (int part = 0; part < 2; ++part) {
        const Vector3 centre = part == 0 ? Vector3(1, 0, 5) : Vector3(3, 0, 5);
        for (size_t i = 0; i < box->indices.size(); i += 3) {
            // The merged indices hold A's triangles first and then B's, so part 1 starts one box's
            // worth of indices later.
            const size_t t = part * box->indices.size() + i;
            const Vector3 p0(toWorld * Vector4(m.vertices[m.indices[t]], 1));
            const Vector3 p1(toWorld * Vector4(m.vertices[m.indices[t + 1]], 1));
            const Vector3 p2(toWorld * Vector4(m.vertices[m.indices[t + 2]], 1));
            const Vector3 outward = Vec3::Cross(p1 - p0, p2 - p0);
            // The cross product follows the winding, and the other vector runs from the part's
            // centre to the triangle's centroid. A positive dot product means the face points out
            // of the box.
            EXPECT_GT(Vec3::Dot(outward, (p0 + p1 + p2) / 3.0f - centre), 0) << "part " << part;
        }
    }
    EXPECT_EQ(CombineStaticMeshes(level), 0) << "merged parts are off and the merged mesh is not static";
}
