// Procedural primitives: closed, outward-wound, and the sizes their comments promise.
#include "engine/core/Mesh.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

// Builds each listed primitive and checks its bounds, its normals and the winding of its
// triangles, then checks that a camera's projection to the screen and the ray back through the
// same point agree. Winding is judged against the stored vertex normals, so a triangle counts as
// inward when its own face direction opposes them.
TEST(Primitives, TrianglesFaceOutwardAndBoundsMatchTheUnitSizes) {
    struct Case {
        PrimitiveType type;
        const char* name;
        Vector3 min, max;
    };
    const Case cases[] = {
        {PrimitiveType::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cone, "cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Plane, "plane", {-5, 0, -5}, {5, 0, 5}},
        {PrimitiveType::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = Mesh::Primitive(c.type);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
        Vector3 lo, hi;
        mesh->GetBounds(lo, hi);
        EXPECT_NEAR(Vec3::Distance(lo, c.min), 0, 1e-3f);
        EXPECT_NEAR(Vec3::Distance(hi, c.max), 0, 1e-3f);
        int inward = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const auto& v = mesh->vertices;
            uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
            // The cross product's direction depends on index order, so swapping two indices would
            // flip it and make the dot product below negative.
            Vector3 face = Vec3::Cross(v[b] - v[a], v[d] - v[a]);
            Vector3 n = mesh->normals[a] + mesh->normals[b] + mesh->normals[d];
            // Triangles with almost no area have no dependable direction and are left out.
            if (Vec3::SqrMagnitude(face) > 1e-12f && Vec3::Dot(face, n) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(CameraMaths, TheCentreOfViewMapsToTheCentreOfTheScreenAndBack) {
    HeadlessEngine game;
    GameObject* g = GameObject::Create("cam");
    Camera* cam = g->AddComponent<Camera>();
    g->transform()->SetPosition({0, 5, -10});
    g->transform()->LookAt(Vector3(0, 0, 0));
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, Screen::width / 2.0f, 0.5f);
    EXPECT_NEAR(s.y, Screen::height / 2.0f, 0.5f);
    // The camera looks straight at the origin, so depth equals distance: 5 squared plus 10 squared
    // is 125, about 11.18 units.
    EXPECT_NEAR(s.z, std::sqrt(125.0f), 1e-3f);
    Vector3 above = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(above.y, s.y);
    Vector3 right = cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_GT(right.x, s.x);
    Vector3 origin, dir;
    cam->ScreenPointToRay({s.x, s.y}, origin, dir);
    // The expected direction runs from the camera at (0, 5, -10) to the origin. Only the angle is
    // compared, so its length does not matter.
    EXPECT_NEAR(Vec3::Angle(dir, Vector3(0, -5, 10)), 0, 0.1f);
}
