// Drawing passes one by one: face culling and winding, transparency order, cameras, outlines, shadows.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "tests/engine/render/DrawingFixture.h"

#include <cmath>
#include <functional>

namespace {

// The tests that use this grey clear to it and read it back to show that nothing was drawn at a
// pixel.
const Color kBackground{0.2f, 0.2f, 0.2f, 1};

// Adds nothing to DrawingTest but a suite name. gtest builds a new fixture for each test, so
// scenes do not carry over between tests; cases looped inside one test do share a scene and must
// clean up or reset what they change.
class PassesTest : public DrawingTest {};

TEST_F(PassesTest, SingleSidedQuadsShowOnlyTheirFront) {
    // The quad primitive faces -z: a camera at -z sees its front.
    struct Case {
        const char* what;
        float cameraZ;
        bool doubleSided;
        // A negative x scale reverses the winding of the quad on screen but not the side it faces.
        // Culling must allow for that, or the two mirrored rows would swap results.
        float scaleX;
        bool visible;
    } cases[] = {
        {"front", -5, false, 1, true},
        {"back", 5, false, 1, false},
        {"back, double-sided", 5, true, 1, true},
        {"front, mirrored by a negative scale", -5, false, -1, true},
        {"back, mirrored by a negative scale", 5, false, -1, false},
    };
    const Color red{1, 0, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera({0, 0, c.cameraZ}, Vec3::zero, kBackground);
        auto mat = Material::Create(red, ShadingMode::Unlit);
        mat->doubleSided = c.doubleSided;
        GameObject* quad = MakeMeshObject("Quad", Mesh::CreateQuad(2, 2), mat, Vec3::zero);
        quad->transform()->SetLocalScale({c.scaleX, 1, 1});
        Draw();
        EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), c.visible ? red : kBackground, 0.02f));
        GameObject::Destroy(quad);
        GameObject::Destroy(cam->gameObject());
        // Lets a frame pass after the destroy calls, so that the old quad and main camera are gone
        // before the next case makes its own.
        game().RunFrames(1);
    }
}

TEST_F(PassesTest, TransparentQuadsBlendBackToFrontWithinTheirQueue) {
    // Green in front of blue, both half transparent, over white; the green one is created first, so a
    // renderer drawing in scene order gets the wrong picture.
    struct Case {
        const char* what;
        int frontQueue, backQueue;
        // Over white, blue at half alpha gives (0.5, 0.5, 1), and green over that gives (0.25,
        // 0.75, 0.5). With green first the steps are (0.5, 1, 0.5), then (0.25, 0.5, 0.75). The
        // second row also needs the green quad to leave no depth behind, or the blue one would be
        // rejected.
        Color expected;
    } cases[] = {
        {"same queue: far first", 0, 0, {0.25f, 0.75f, 0.5f, 1}},
        {"the far one in a later queue draws last", 0, 1, {0.25f, 0.5f, 0.75f, 1}},
    };
    MakeCamera({0, 0, -5}, Vec3::zero, Color::White());
    auto front = Material::Create({0, 1, 0, 0.5f}, ShadingMode::Transparent);
    auto back = Material::Create({0, 0, 1, 0.5f}, ShadingMode::Transparent);
    MakeMeshObject("Front", Mesh::CreateQuad(1, 1), front, {0, 0, 0});
    MakeMeshObject("Back", Mesh::CreateQuad(3, 3), back, {0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        front->renderQueue = c.frontQueue;
        back->renderQueue = c.backQueue;
        Draw();
        EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), c.expected, 0.02f));
        // At x = 1.1 the point is inside the blue quad, which reaches 1.5, while the line of sight
        // crosses z = 0 at about x = 0.92, outside the green quad's 0.5.
        EXPECT_TRUE(Near(PixelAt(Project({1.1f, 0, 1})), {0.5f, 0.5f, 1, 1}, 0.02f))
            << "blue over white alone";
    }
}

TEST_F(PassesTest, CamerasDrawInDepthOrderWithTheirCullingMasks) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    Camera* main = MakeCamera({0, 0, -5}, Vec3::zero, kBackground);
    main->cullingMask = ~(1u << 5);
    // Created first but deeper: it must draw over the main camera, not be cleared by it.
    GameObject* overObj = GameObject::Create("Overlay Camera");
    overObj->transform()->SetPosition({0, 0, -5});
    Camera* over = overObj->AddComponent<Camera>();
    over->depth = 1;
    // The colour of the main camera is kept but its depth is cleared; otherwise the wall at z = 1
    // would hide the marker at z = 2.
    over->clearFlags = CameraClearFlags::DepthOnly;
    over->cullingMask = 1u << 5;
    // Puts this camera ahead of the main one in scene order, so only sorting by depth gives the
    // right picture.
    overObj->transform()->SetSiblingIndex(0);
    GameObject* offObj = GameObject::Create("Switched Off Camera");
    offObj->transform()->SetPosition({0, 0, -5});
    Camera* off = offObj->AddComponent<Camera>();
    off->depth = 2;
    off->backgroundColor = {1, 0, 1, 1};
    // With the highest depth and a magenta background, this camera would cover the whole frame if
    // it were drawn.
    off->SetEnabled(false);

    MakeMeshObject("Wall", Mesh::CreateQuad(2, 2), Material::Create(red, ShadingMode::Unlit), {0, 0, 1});
    GameObject* marker = MakeMeshObject("Marker", Mesh::CreateQuad(0.5f, 0.5f),
                                        Material::Create(green, ShadingMode::Unlit), {0, 0, 2});
    marker->layer = 5;  // behind the wall, but only the second camera draws it, over everything
    Draw();
    EXPECT_TRUE(Near(Pixel(width() / 2, height() / 2), green, 0.02f));
    EXPECT_TRUE(Near(PixelAt(Project({0.8f, 0, 1})), red, 0.02f));
    // The corner lies outside the wall, so it shows that the second camera did not repaint the
    // background.
    EXPECT_TRUE(Near(Pixel(4, 4), kBackground, 0.02f));
    EXPECT_EQ(renderer().stats().cameras, 2);
}

TEST_F(PassesTest, OutlineRingsTheSilhouette) {
    const Color body{0.1f, 0.3f, 0.9f, 1}, gold{1, 0.85f, 0.1f, 1};
    Camera* cam = MakeCamera({0, 0, -10}, Vec3::zero, kBackground);
    cam->orthographic = true;
    cam->orthographicSize = 2;  // 240 pixels per unit on a 960-pixel-high frame
    GameObject* ball = MakeMeshObject("Ball", Mesh::CreateSphere(1, 48, 32),
                                      Material::Create(body, ShadingMode::Unlit), Vec3::zero);
    auto* mr = ball->GetComponent<MeshRenderer>();
    mr->outlineColor = gold;
    renderer().outlineWidth = 8;
    // The run without an outline comes first and finds plain background at the very pixels where
    // the ring is expected later.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "outline on" : "outline off");
        mr->outline = on;
        Draw();
        const int cx = width() / 2, cy = height() / 2;
        // The view is 4 units high, so the ball's radius of 1 covers a quarter of the frame
        // height. With an outline 8 pixels wide, the probes sit 6 pixels inside the edge, 4 pixels
        // into the ring and 14 pixels out, well beyond it.
        const int edge = static_cast<int>(std::lround(static_cast<float>(height()) / 4.0f));

        EXPECT_TRUE(Near(Pixel(cx, cy + edge - 6), body, 0.02f));
        EXPECT_TRUE(Near(Pixel(cx + edge + 4, cy), on ? gold : kBackground, 0.02f));
        EXPECT_TRUE(Near(Pixel(cx, cy - edge - 4), on ? gold : kBackground, 0.02f));
        EXPECT_TRUE(Near(Pixel(cx, cy + edge + 14), kBackground, 0.02f));
    }
}

TEST_F(PassesTest, ShadowsDarkenTheGroundUnderAnObject) {
    struct Case {
        const char* what;
        // The blob needs neither the mesh's own casting nor the light's shadows, while a cast
        // shadow needs both castShadows and lightShadows.
        bool castShadows, blobShadow, lightShadows;
        bool darker;
    } cases[] = {
        {"cast shadow", true, false, true, true},
        {"blob shadow", false, true, true, true},
        {"blob shadow with the light's shadows off", false, true, false, true},
        {"light's shadows off", true, false, false, false},
        {"neither", false, false, true, false},
    };
    MakeCamera({0, 8, -4}, Vec3::zero, kBackground);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(90, 0, 0));  // straight down
    Light* light = sun->AddComponent<Light>();
    MakeMeshObject("Ground", Mesh::CreatePlane(20, 20), Material::Create({0.8f, 0.8f, 0.8f, 1}), Vec3::zero);
    GameObject* box = MakeMeshObject("Box", Mesh::CreateBox({1.4f, 0.4f, 1.4f}),
                                     Material::Create({0.9f, 0.4f, 0.2f, 1}), {0, 1.5f, 0});
    auto* mr = box->GetComponent<MeshRenderer>();
    mr->blobShadowRadius = 0.9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mr->castShadows = c.castShadows;
        mr->blobShadow = c.blobShadow;
        light->shadows = c.lightShadows;
        Draw();
        // The box shades the ground to 0.7 from its centre and the blob has radius 0.9, so z =
        // -0.4 is inside both. The line of sight passes the box's underside at about z = -0.99,
        // clear of its edge at -0.7, so the pixel shows ground. The point at x = 3 is lit in all
        // cases.
        const Color under = PixelAt(Project({0, 0, -0.4f}));
        const Color open = PixelAt(Project({3, 0, -0.4f}));
        if (c.darker)
            EXPECT_LT(under.g, open.g - 0.1f);
        else
            EXPECT_TRUE(Near(under, open, 0.02f));
    }
}

TEST_F(PassesTest, OpenMeshesCastFromEitherSide) {
    // A one-sided quad casts whether its front faces the light or the ground; a closed box casts too.
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        float pitch;  // the quad faces -z; +90 turns its front up toward the light, -90 down
    } cases[] = {
        {"quad facing the light", Mesh::CreateQuad(1.6f, 1.6f), 90},
        {"quad facing the ground", Mesh::CreateQuad(1.6f, 1.6f), -90},
        {"box", Mesh::CreateBox({1.6f, 0.2f, 1.6f}), 0},
    };
    MakeCamera({0, 8, -4}, Vec3::zero, kBackground);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(90, 0, 0));  // straight down
    sun->AddComponent<Light>();
    MakeMeshObject("Ground", Mesh::CreatePlane(20, 20), Material::Create({0.8f, 0.8f, 0.8f, 1}), Vec3::zero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* caster =
            MakeMeshObject("Caster", c.mesh, Material::Create({0.9f, 0.4f, 0.2f, 1}), {0, 1.5f, 0});
        // Both pitches leave the quad flat with the same footprint, so a shadow pass that culled
        // one side would lose exactly one of them.
        caster->transform()->SetRotation(Quat::Euler(c.pitch, 0, 0));
        Draw();
        const Color under = PixelAt(Project({0, 0, -0.4f}));
        const Color open = PixelAt(Project({3, 0, -0.4f}));
        EXPECT_LT(under.g, open.g - 0.1f);
        Object::Destroy(caster);
        // Draws once without the caster, so that it and its shadow are gone before the next case
        // probes the same ground.
        Draw();
    }
}

TEST_F(PassesTest, TheShadowMapIsDrawnAgainOnlyWhenACasterOrTheLightMoves) {
    MakeCamera({0, 8, -4}, Vec3::zero, kBackground);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(90, 0, 0));  // straight down
    sun->AddComponent<Light>();
    MakeMeshObject("Ground", Mesh::CreatePlane(20, 20), Material::Create({0.8f, 0.8f, 0.8f, 1}), Vec3::zero);
    GameObject* box = MakeMeshObject("Box", Mesh::CreateBox({1.4f, 0.4f, 1.4f}),
                                     Material::Create({0.9f, 0.4f, 0.2f, 1}), {0, 1.5f, 0});
    // Compares a ground point with one 2.5 units further along x, so the result depends on
    // contrast rather than on absolute brightness.
    const auto shaded = [&](float x) {
        return PixelAt(Project({x, 0, -0.4f})).g < PixelAt(Project({x + 2.5f, 0, -0.4f})).g - 0.1f;
    };
    Draw();
    const uint64_t drawn = renderer().shadowMapDraws();
    // shadowMapDraws is a running total, so three idle frames must leave it unchanged, and the
    // shadow must still appear from the map drawn earlier.
    Draw(3);
    EXPECT_EQ(renderer().shadowMapDraws(), drawn) << "nothing moved";
    EXPECT_TRUE(shaded(0));

    struct Step {
        const char* what;
        std::function<void()> change;
        // The steps build on each other, so the box stays at x = -2 after the first. The
        // comparison point for -2 is 0.5, which lay in the old shadow reaching 0.7, so a stale map
        // fails the check. The turned light shifts the shadow by only about 1.5 / tan(85 degrees)
        // = 0.13, which still covers -2.
        float shadowX;
    } steps[] = {
        {"the caster moves",
         [&] {
             box->transform()->SetPosition({-2, 1.5f, 0});
         },
         -2},
        {"the light turns", [&] { sun->transform()->SetRotation(Quat::Euler(85, 90, 0)); }, -2},
        {"the caster's mesh changes",
         [&] {
             box->GetComponent<MeshFilter>()->mesh = Mesh::CreateBox({1.2f, 0.4f, 1.2f});
         },
         -2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Read before the change, so that the check below demands exactly one redraw for each
        // step.
        const uint64_t before = renderer().shadowMapDraws();
        step.change();
        Draw();
        EXPECT_EQ(renderer().shadowMapDraws(), before + 1);
        EXPECT_TRUE(shaded(step.shadowX));
    }
    EXPECT_FALSE(shaded(0)) << "no shadow left where the caster was";
}

TEST_F(PassesTest, CastersOutOfViewShadowWhatIsInViewAndOnlyThose) {
    // The camera looks down at the ground; with the sun straight down a box high above the view still
    // shades the ground in it, while one whose shadow lands out of the view is not drawn.
    struct Case {
        const char* what;
        Vector3 at;
        // A caster counts by where its shadow lands, not by whether it is visible itself: the box
        // at y = 9 is above the camera at y = 8, yet its shadow falls around the origin.
        bool drawn;
    } cases[] = {
        {"above the view", {0, 9, 0}, true},
        {"in view", {0, 1.5f, 0}, true},
        {"behind the camera, inside the shadow map", {0, 1.5f, -20}, false},
    };
    Camera* cam = MakeCamera({0, 8, -4}, Vec3::zero, kBackground);
    cam->farClipPlane = 200;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(90, 0, 0));  // straight down
    sun->AddComponent<Light>();
    // The ground must not cast, or it would be counted in shadowCasters beside the box.
    MakeMeshObject("Ground", Mesh::CreatePlane(200, 200), Material::Create({0.8f, 0.8f, 0.8f, 1}), Vec3::zero)
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = MakeMeshObject("Box", Mesh::CreateBox({1.4f, 0.4f, 1.4f}),
                                         Material::Create({0.9f, 0.4f, 0.2f, 1}), c.at);
        Draw();
        EXPECT_EQ(renderer().stats().shadowCasters, c.drawn ? 1 : 0);
        // The box at z = -20 throws no shadow near these points, so only its caster count is
        // checked.
        if (c.at.z == 0) {
            const Color under = PixelAt(Project({0, 0, -0.4f}));
            const Color open = PixelAt(Project({3, 0, -0.4f}));
            EXPECT_LT(under.g, open.g - 0.1f);
        }
        Object::Destroy(box);
        Draw();
    }
}

}  // namespace
