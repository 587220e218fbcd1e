// GPU copies follow their sources: meshes and textures re-upload on a version change, render textures
// receive a camera's picture, and bad mesh data draws what is valid with one warning.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshCache.h"
#include "tests/engine/render/DrawingFixture.h"

namespace {

const Color kBackground{0.2f, 0.2f, 0.2f, 1};
const Color kRed{1, 0, 0, 1};

class ResourcesTest : public DrawingTest {};

// Corners run lower left, upper left, upper right, lower right, so the triangles share the
// diagonal from corner 0 to corner 2: the first covers the upper left half, the second the lower
// right.
std::shared_ptr<Mesh> SquareAt(float x) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{x - 0.5f, -0.5f, 0}, {x - 0.5f, 0.5f, 0}, {x + 0.5f, 0.5f, 0}, {x + 0.5f, -0.5f, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

TEST_F(ResourcesTest, RuntimeMeshIsUploadedAgainOnlyAfterMarkChanged) {
    MakeCamera({0, 0, -6}, Vec3::zero, kBackground);
    auto mesh = SquareAt(-1.5f);
    MakeMeshObject("Fan", mesh, Material::Create(kRed, ShadingMode::Unlit), Vec3::zero);
    Draw();
    // Taken after the first draw, so the mesh's initial upload is already counted and later checks
    // compare against it.
    const uint64_t uploads = renderer().meshUploads();
    EXPECT_TRUE(Near(PixelAt(Project({-1.5f, 0, 0})), kRed, 0.02f));

    // Moves the square from x -2..-1 to x 1..2. The two places don't overlap, so a sample at -1.5
    // or 1.5 tells which vertices were drawn.
    for (auto& v : mesh->vertices)
        v.x += 3;
    Draw(2);
    EXPECT_EQ(renderer().meshUploads(), uploads) << "no upload without MarkChanged";
    EXPECT_TRUE(Near(PixelAt(Project({-1.5f, 0, 0})), kRed, 0.02f));

    mesh->MarkChanged();
    // Two frames follow a single MarkChanged, so uploading on every frame would count two and
    // fail.
    Draw(2);
    EXPECT_EQ(renderer().meshUploads(), uploads + 1);
    EXPECT_TRUE(Near(PixelAt(Project({-1.5f, 0, 0})), kBackground, 0.02f));
    EXPECT_TRUE(Near(PixelAt(Project({1.5f, 0, 0})), kRed, 0.02f)) << "drawn where the new vertices are";
}

TEST_F(ResourcesTest, TrianglesWithBadIndicesAreDroppedWithOneWarning) {
    MakeCamera({0, 0, -6}, Vec3::zero, kBackground);
    auto mesh = SquareAt(0);
    mesh->indices = {0, 1, 2, 0, 2, 99, 7};  // a good triangle, one past the vertices, a stray index
    MakeMeshObject("Broken", mesh, Material::Create(kRed, ShadingMode::Unlit), Vec3::zero);
    // Each round marks the mesh changed, so its indices come up for upload three times, yet one
    // warning is expected in all.
    for (int i = 0; i < 3; ++i) {
        mesh->MarkChanged();
        Draw();
    }
    // The diagonal is the line y = x: (-0.25, 0.25) lies above it, in triangle 0, 1, 2, and (0.25,
    // -0.25) below it, where only the second triangle could have drawn.
    EXPECT_TRUE(Near(PixelAt(Project({-0.25f, 0.25f, 0})), kRed, 0.02f)) << "the good triangle";
    EXPECT_TRUE(Near(PixelAt(Project({0.25f, -0.25f, 0})), kBackground, 0.02f)) << "the dropped one";
    EXPECT_EQ(game().log().Count(LogLevel::Warning), 1);
}

TEST_F(ResourcesTest, TextureChangesShowAfterApply) {
    MakeCamera({0, 0, -6}, Vec3::zero, kBackground);
    auto tex = std::make_shared<Texture2D>(2, 2);
    // No Apply is called before the first draw, which must show these pixels all the same.
    tex->Fill({0, 1, 0, 1});
    auto mat = Material::Create(Color::White(), ShadingMode::Unlit);
    mat->texture = tex;
    MakeMeshObject("Picture", Mesh::CreateQuad(2, 2), mat, Vec3::zero);
    Draw();
    EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), {0, 1, 0, 1}, 0.02f));

    // The screen centre falls where the four texels meet, so all of them are rewritten to give one
    // colour whatever the filtering.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            tex->SetPixel(x, y, {0, 0, 1, 1});
    Draw();
    EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), {0, 1, 0, 1}, 0.02f)) << "not applied yet";
    tex->Apply();
    Draw();
    EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), {0, 0, 1, 1}, 0.02f));
}

TEST_F(ResourcesTest, RenderTextureReceivesItsCamerasPicture) {
    const Color yellow{1, 0.9f, 0.1f, 1}, magenta{1, 0, 1, 1};
    MakeCamera({0, 0, -5}, Vec3::zero, kBackground);
    // A preview rig far from the main view, drawn into a texture that the overlay shows.
    auto target = std::make_shared<RenderTexture>(128, 128);
    GameObject* rig = GameObject::Create("Preview Camera");
    rig->transform()->SetPosition({100, 0, -4});
    Camera* preview = rig->AddComponent<Camera>();
    preview->targetTexture = target;
    preview->backgroundColor = magenta;
    preview->depth = -1;
    MakeMeshObject("Prize", Mesh::CreateBox({1, 1, 1}), Material::Create(yellow, ShadingMode::Unlit),
                   {100, 0, 0});
    auto* source = GameObject::Create("UI")->AddComponent<DrawListSource>();
    OverlayDrawList list;
    // The list gets a raw pointer, so `target` has to outlive the Draw below. The 128 texel
    // picture is stretched over 256 pixels, from 100 to 356.
    list.AddRect({100, 100}, {356, 356}, Color::White(), target.get());
    source->overlay = list.quads;
    Draw(2);

    // The rectangle's middle is (100 + 356) / 2 = 228. Pixel 104 is two texels in from the
    // preview's corner, clear of the box, and 40 is outside the rectangle.
    EXPECT_TRUE(Near(Pixel(228, 228), yellow, 0.02f)) << "the prize in the middle of the preview";
    EXPECT_TRUE(Near(Pixel(104, 104), magenta, 0.02f)) << "the preview's own background";
    EXPECT_TRUE(Near(Pixel(40, 40), kBackground, 0.02f)) << "the main view around it";
    EXPECT_TRUE(Near(Pixel(width() / 2, 700), kBackground, 0.02f)) << "the prize is not in the main view";
}

TEST_F(ResourcesTest, ClosedSurfacesAreToldFromOpenOnes) {
    // Closed meshes skip their faces turned from the light in the shadow map; a mesh wrongly counted
    // closed would lose the shadow its far side casts.
    auto flipped = Mesh::CreateBox({1, 1, 1});
    // Reverses one triangle. Its edges still have two triangles each, but both now run along them
    // the same way, so counting triangles per edge would not notice.
    std::swap(flipped->indices[1], flipped->indices[2]);
    auto holed = Mesh::CreateBox({1, 1, 1});
    // Removes the last triangle, which leaves three edges with a triangle on one side only.
    holed->indices.resize(holed->indices.size() - 3);
    // Edges 0-1, 1-2 and 2-0 of the first triangle are answered by 1-0, 2-1 and 0-2 of the second.
    auto shared = SquareAt(0);
    shared->indices = {0, 1, 2, 2, 1, 0};  // both sides of one square: every edge met both ways, closed
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        bool closed;
    } cases[] = {
        {"box", Mesh::CreateBox({1, 2, 3}), true},
        {"sphere (pole rings welded)", Mesh::CreateSphere(0.25f), true},
        {"capsule", Mesh::CreateCapsule(0.3f, 1.4f), true},
        {"cylinder", Mesh::CreateCylinder(0.5f, 1), true},
        {"plane", Mesh::CreatePlane(4, 4, 3), false},
        {"quad", Mesh::CreateQuad(1, 1), false},
        {"box with one face wound backwards", flipped, false},
        {"box missing a triangle", holed, false},
        {"a square and its back", shared, true},
    };
    // The flag is read from the cache itself, so no shadow has to be drawn and judged by its
    // pixels.
    MeshCache cache;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpuMesh* gpu = cache.Get(c.mesh, 1);
        // Stops the test on null, since the next check dereferences the pointer.
        ASSERT_NE(gpu, nullptr);
        EXPECT_EQ(gpu->closed, c.closed);
    }
}

}  // namespace
