// The look at phone size: the shop over a scene with its preview drawn, and a row of figures in every skin.
// Opens a hidden window (run under xvfb-run) and skips without a display. RECESS_SHOP_PNG=<folder> keeps
// the frames as PNG files.
#include "engine/core/Camera.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/shop/ShopFixture.h"
#include "ui/shop/RawPreviewChar.h"
#include "ui/skins/SkinLook.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define RECESS_LSAN_PAUSE() __lsan_disable()
#define RECESS_LSAN_RESUME() __lsan_enable()
#else
#define RECESS_LSAN_PAUSE()
#define RECESS_LSAN_RESUME()
#endif

namespace {

class ShopLook : public ::testing::Test {
protected:
    // The GL driver and D-Bus keep allocations until the process ends: not leaks of ours.
    void SetUp() override {
        RECESS_LSAN_PAUSE();
        WindowConfig config;
        config.visible = false;
        config.vsync = false;
        window_ = Window::Open(config);
        if (!window_) GTEST_SKIP() << "No display for a window: run the drawing tests under xvfb-run";
    }
    void TearDown() override { RECESS_LSAN_RESUME(); }

    /// Adds the renderer to the fixture's engine (after its event system, so the UI is drawn).
    Renderer& StartRenderer() {
        auto renderer = Renderer::Create(std::move(window_));
        EXPECT_TRUE(renderer) << "the renderer could not start on this GL";
        renderer->present = false;
        return *engineOf_->AddModule(std::move(renderer));
    }
    void Shoot(Renderer& r, const char* file) {
        if (const char* dir = std::getenv("RECESS_SHOP_PNG"))
            r.RequestScreenshot(std::string(dir) + "/" + file);
    }
    Color Pixel(int x, int y) const {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        const uint8_t* p =
            &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    void Read(Renderer& r) {
        ASSERT_TRUE(r.ReadPixels(pixels_));
        width_ = r.frameWidth();
        height_ = r.frameHeight();
    }
    static float Distance(const Color& a, const Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    static Vector2 Centre(RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }

    /// A playground with a light and a main camera, as the home scene has.
    static void BuildGround() {
        GameObject* light = GameObject::Create("Light");
        light->transform()->SetRotation(Quat::Euler(50, -30, 0));
        light->AddComponent<Light>();
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(40, 40);
        floor->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(Color{0.93f, 0.78f, 0.55f, 1}));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 2.2f, 7.5f});
        cam->transform()->LookAt(Vector3{0, 1.0f, 0});
        cam->AddComponent<Camera>()->backgroundColor = Color{0.55f, 0.8f, 0.96f, 1};
    }

    std::unique_ptr<Window> window_;
    Engine* engineOf_ = nullptr;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(ShopLook, TheShopDrawsItsButtonsGridAndTheTurningPreview) {
    ShopFixture f({.record = [](GameData& r) {
        r.Coin = 2600;
        r.PlayerSkinUnlocks.Set(1003, true);
        r.PlayerSkinUnlocks.Set(1004, true);
    }});
    engineOf_ = &f.game.engine();
    BuildGround();
    Renderer& renderer = StartRenderer();
    f.Open();
    f.Select(1004);
    f.game.RunFor(0.6);
    Shoot(renderer, "shop_good.png");
    f.game.RunFrames(1);
    Read(renderer);

    // The equip button shows its blue face; the preview shows the figure over the backdrop.
    const Vector2 button = Centre(f.shop->_btnEquip->GetComponent<RectTransform>());
    const Color face = Pixel(static_cast<int>(button.x) - 90, static_cast<int>(button.y) + 8);
    EXPECT_LT(Distance(face, Color{0.2f, 0.55f, 0.95f, 1}), 0.2f);
    RectTransform* preview = f.shop->_imgPreview->GetComponent<RectTransform>();
    const Vector2 centre = Centre(preview);
    const Color chest = Pixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    const Color backdrop = Pixel(static_cast<int>(centre.x) + 130, static_cast<int>(centre.y));
    EXPECT_GT(Distance(chest, backdrop), 0.15f) << "the figure is drawn into the preview";

    f.Select(1010);  // an epic skin the player cannot afford
    f.game.RunFor(0.6);
    Shoot(renderer, "shop_epic.png");
    f.game.RunFrames(1);
    Read(renderer);
    const Color grey = Pixel(static_cast<int>(button.x) - 90, static_cast<int>(button.y) + 8);
    EXPECT_LT(Distance(grey, Color{0.66f, 0.68f, 0.72f, 1}), 0.2f) << "too few coins: the grey button";
}

TEST_F(ShopLook, ARowOfFiguresInEverySkin) {
    HeadlessEngine game;
    engineOf_ = &game.engine();
    SceneKit::EnsurePersistentManagers();
    BuildGround();
    Camera* cam = Camera::main();
    cam->transform()->SetPosition({0, 3.4f, 8.6f});
    cam->transform()->LookAt(Vector3{0, 0.75f, 0});
    const auto& looks = SkinLooks::All();
    std::vector<Transform*> figures;
    const float spacing = 1.15f;
    for (size_t i = 0; i < looks.size(); ++i) {
        const int row = static_cast<int>(i) / 4, col = static_cast<int>(i) % 4;
        HumanoidOptions o;
        o.name = "Figure";
        GameObject* g = HumanoidBuilder::Build(o);
        // Staggered rows, the first at the back; each row shifted so no figure hides another.
        g->transform()->SetPosition(
            {(static_cast<float>(col) - 1.5f + 0.33f * static_cast<float>(row % 2)) * spacing, 0,
             static_cast<float>(row) * 1.6f - 1.6f});
        SkinKit::Dress(g->GetComponent<Humanoid>(), looks[i].id);
        figures.push_back(g->transform());
    }
    SkinKit::SkinOf(figures.back()->gameObject()->GetComponent<Humanoid>())->ToGrayMaterial();
    Renderer& renderer = StartRenderer();
    game.RunFrames(3);
    Shoot(renderer, "skins_row.png");
    game.RunFrames(1);
    Read(renderer);

    const auto chestOf = [&](size_t i) {
        const Vector3 p = cam->WorldToScreenPoint(figures[i]->position() + Vector3{0, 0.95f, 0.2f});
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // A front-row figure's chest shows its top colour more than any other skin's.
    const size_t front = 8;
    const Color chest = chestOf(front);
    size_t best = 0;
    for (size_t i = 0; i < looks.size(); ++i)
        if (Distance(chest, looks[i].top) < Distance(chest, looks[best].top)) best = i;
    EXPECT_EQ(best, front);
    // The dead one is grey all over, whatever its skin.
    const Color grey = chestOf(looks.size() - 1);
    EXPECT_LT(std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b}), 0.05f);
    EXPECT_GT(grey.r, 0.12f);
}

}  // namespace
