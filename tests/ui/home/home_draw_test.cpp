// The home drawn at phone size: the start button shows its colour and the switches read on or off.
// Opens a hidden window (Xvfb in CI) and skips with a message when no display is there.
// RECESS_HOME_PNG=<folder> also writes home.png, settings.png and shop.png there to look at.
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/home/HomeFixture.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/ToogleSoundSprite.h"
#include "ui/shop/ShopLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

/// A sunny playground behind the home: sky, sand and a figure; a pass under way.
void Dressing() {
    ::GameData& data = DataManager::I()->GameData;
    data.Level = 4;
    data.Coin = 12'450;
    for (int level : {0, 1, 3})
        data.UpdateRoundResult(level, true);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 4, -9});
    cam->transform()->LookAt(Vector3{0, 1, 0});
    cam->AddComponent<Camera>()->backgroundColor = Color{0.55f, 0.80f, 0.98f, 1};
    GameObject* light = GameObject::Create("Sun");
    light->transform()->SetEulerAngles({50, 30, 0});
    light->AddComponent<Light>();
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(40, 40);
    floor->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(Color{0.93f, 0.80f, 0.55f, 1}));
    GameObject* figure = GameObject::Create("Figure");
    figure->transform()->SetPosition({0, 1, 0});
    figure->AddComponent<MeshFilter>()->mesh = Mesh::CreateCapsule(0.45f, 2);
    figure->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(Color{0.10f, 0.62f, 0.52f, 1}));
}

struct DrawnHome {
    Renderer* renderer = nullptr;
    std::unique_ptr<HomeScene> scene;
    std::vector<uint8_t> pixels;

    bool Open() {
        HomeSceneOptions options;
        options.beforeScene = [this] {
            WindowConfig config;
            config.visible = false;
            config.vsync = false;
            auto window = Window::Open(config);
            if (!window) return;
            auto r = Renderer::Create(std::move(window));
            if (!r) return;
            r->present = false;
            renderer = Engine::Current()->AddModule(std::move(r));
        };
        options.dressing = Dressing;
        options.adjust = [](HomeScreenDef& def) { def.title = "RED LIGHT\nGREEN LIGHT"; };
        scene = std::make_unique<HomeScene>(options);
        return renderer != nullptr;
    }
    void Draw(const char* png) {
        if (const char* dir = std::getenv("RECESS_HOME_PNG"))
            renderer->RequestScreenshot(std::string(dir) + "/" + png);
        scene->game.RunFrames(2);
        ASSERT_TRUE(renderer->ReadPixels(pixels));
    }
    /// Pixel of the last frame at a point in `rt`'s rect given as fractions of its size (0..1 from
    /// bottom-left), origin bottom-left.
    Color At(const RectTransform* rt, Vector2 fraction) const {
        const Rect r = rt->screenRect();
        const int x = static_cast<int>(r.x + r.width * fraction.x);
        const int y = static_cast<int>(r.y + r.height * fraction.y);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(renderer->frameWidth()) +
                                    static_cast<size_t>(x)) *
                                   4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

::testing::AssertionResult Near(const Color& actual, const Color& expected) {
    const float d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= 0.06f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not near ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace

TEST(HomeDrawing, TheStartButtonShowsItsColourAndTheSwitchesReadOnOrOff) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver and D-Bus (opened by the window) keep allocations until the process ends.
    __lsan::ScopedDisabler driverAllocations;
#endif
    DrawnHome d;
    if (!d.Open()) GTEST_SKIP() << "No display for a window: run the drawing tests under xvfb-run";
    HomeScene& s = *d.scene;
    const HomeLayout layout = HomeLayout::Load();
    // Two booster offers as a scene would place them in the container.
    float x = -150;
    for (const char* name : {"SPEED +15%", "MORE TIME"}) {
        RectTransform* b = RectTransform::Create(name, s.home.boosterContainer);
        b->sizeDelta = {250, 250};
        b->SetAnchoredPosition({x, 0});
        x += 300;
        b->gameObject()->AddComponent<Image>()->color = Color{1.0f, 0.55f, 0.15f, 1};
        RectTransform* label = RectTransform::Create("Label", b->transform());
        label->Stretch();
        Text* t = label->gameObject()->AddComponent<Text>();
        t->text = name;
        t->fontSize = 44;
        t->alignment = TextAnchor::MiddleCenter;
    }
    d.Draw("home.png");
    // The face of the start button, left of its label and above its darker base.
    const RectTransform* start = s.home.startButton->GetComponent<RectTransform>();
    EXPECT_TRUE(Near(d.At(start, {0.06f, 0.6f}), layout.colors.start));
    EXPECT_TRUE(Near(d.At(start, {0.5f, 0.02f}), layout.colors.startShadow));

    s.Press("ButtonSetting");
    s.game.RunFor(0.4);
    s.Press("ToggleVibration");  // off
    s.game.RunFor(0.2);
    d.Draw("settings.png");
    const RectTransform* on = s.home.toggles[1]->GetComponent<RectTransform>();
    const RectTransform* off = s.home.toggles[0]->GetComponent<RectTransform>();
    // On: the green track shows at the left, the white knob at the right; off is the mirror in grey.
    EXPECT_TRUE(Near(d.At(on, {0.15f, 0.8f}), layout.colors.switchOn));
    EXPECT_TRUE(Near(d.At(on, {0.75f, 0.5f}), Color::White()));
    EXPECT_TRUE(Near(d.At(off, {0.85f, 0.8f}), layout.colors.switchOff));
    EXPECT_TRUE(Near(d.At(off, {0.25f, 0.5f}), Color::White()));

    // The home's own shop opens over it, its card ending above the bottom advertisement zone.
    s.Press("ButtonCloseSetting");
    s.game.RunFor(0.4);
    s.Press("ButtonShop");
    s.game.RunFor(0.6);
    d.Draw("shop.png");
    const ShopLayout shop = ShopLayout::Load();
    const RectTransform* card =
        s.home.panelShop->transform()->Find("Card")->gameObject()->GetComponent<RectTransform>();
    EXPECT_TRUE(Near(d.At(card, {0.02f, 0.5f}), shop.card));
    EXPECT_GE(card->screenRect().yMin(), 325 - 1) << "the card stays out of the medium-rectangle zone";
}
