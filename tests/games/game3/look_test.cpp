// How the candy looks while it is carved: drawn through the renderer on a hidden window (Xvfb in CI).
// RECESS_GAME3_PNG=<folder> also writes the shots of a level (cases, carving, warning, win, crack) there.
#include "core/result/UIButtonRevive.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "games/game3/Game3Def.h"
#include "tests/games/game3/Game3Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Game3;

namespace {

/// A level drawn into a hidden window, only when a shot is taken: software GL would take most of a
/// second for each of the level's frames.
struct DrawnLevel {
    std::unique_ptr<Game3Fixture> f;
    std::unique_ptr<Renderer> renderer;
    std::vector<uint8_t> pixels;

    bool Open(const std::string& shape) {
        WindowConfig config;
        config.visible = false;
        config.vsync = false;
        auto window = Window::Open(config);
        if (!window) return false;
        f = std::make_unique<Game3Fixture>(Game3Options{.onlyShape = shape});
        EventSystem::Get();  // the overlay is drawn by the renderer, so the UI module comes first
        renderer = Renderer::Create(std::move(window));
        if (!renderer) return false;
        renderer->present = false;
        return true;
    }
    /// Runs a frame, draws what it left in the frame lists (writing `png` when asked to) and reads it back.
    void Draw(const char* png) {
        if (const char* dir = std::getenv("RECESS_GAME3_PNG"))
            renderer->RequestScreenshot(std::string(dir) + "/" + png);
        f->game.RunFrames(1);
        renderer->Run(EnginePhase::Draw);
        ASSERT_TRUE(renderer->ReadPixels(pixels));
    }
    /// The drawn colour where a world point appears on screen.
    Color At(const Vector3& world) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        const int w = renderer->frameWidth();
        const int h = static_cast<int>(pixels.size() / 4 / static_cast<size_t>(w));
        // The screen the camera maps to and the frame may differ in size (a dense display).
        const int x = std::clamp(
            static_cast<int>(s.x * static_cast<float>(w) / static_cast<float>(Screen::width)), 0, w - 1);
        const int y = std::clamp(
            static_cast<int>(s.y * static_cast<float>(h) / static_cast<float>(Screen::height)), 0, h - 1);
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

/// Caramel reads warm: much more red than blue.
bool Caramel(const Color& c) {
    return c.r > 0.45f && c.r - c.b > 0.3f;
}
/// The tin's paper floor reads pale: every channel high.
bool Paper(const Color& c) {
    return c.r > 0.7f && c.g > 0.7f && c.b > 0.6f;
}

/// A point of the tin floor that a chipped piece uncovers: just outside the middle of the piece's edge on
/// the outline (the two vertices of its top nearest the candy's centre), in candy space.
Vector3 GapProbe(const DalgonaPartOut* piece) {
    const Mesh& m = *piece->GetComponent<MeshFilter>()->mesh;
    float top = -1e9f;
    for (const Vector3& v : m.vertices)
        top = std::max(top, v.y);
    std::vector<Vector3> edge;
    for (const Vector3& v : m.vertices)
        if (v.y > top - 1e-4f) edge.push_back(v);
    std::sort(edge.begin(), edge.end(), [](const Vector3& a, const Vector3& b) {
        return glm::length(Vector2(a.x, a.z)) < glm::length(Vector2(b.x, b.z));
    });
    // Top-face vertices repeat once per triangle: skip copies of the nearest.
    Vector3 second = edge.at(1);
    for (const Vector3& v : edge)
        if (glm::length(v - edge[0]) > 1e-4f) {
            second = v;
            break;
        }
    Vector3 mid = (edge[0] + second) * 0.5f;
    const Vector2 flat(mid.x, mid.z);
    const Vector2 out = flat * (1 + 0.04f / glm::length(flat));
    return {out.x, top, out.y};
}

void ShowNeedle(NeedleControl* needle, bool on) {
    for (MeshRenderer* r : needle->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        r->SetEnabled(on);
}

std::string Describe(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace

TEST(DalgonaLook, ChippedPiecesLeaveAGapDownToTheTinAndTheRestOfTheCandyStaysWhole) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL and the GL driver keep allocations until the process ends; leak checks are off for this test
    // only, address checks stay on.
    __lsan::ScopedDisabler driverAllocations;
#endif
    DrawnLevel d;
    if (!d.Open("Star")) GTEST_SKIP() << "No display for a window: run the drawing tests under xvfb-run";
    Game3Fixture& f = *d.f;
    f.LoadLevel();
    f.StartPlay();
    d.Draw("cases.png");
    f.ChooseCase(1);
    f.game.RunFor(0.2);
    d.Draw("needle.png");
    f.Press();
    f.game.RunUntil([&] { return f.warningShown(); }, 5, "the warning");
    d.Draw("warning.png");
    f.Lift();
    f.game.RunFor(0.3);
    d.Draw("carving.png");
    // The candy alone for the probes: the needle's shaft would hide some of it.
    ShowNeedle(f.needle(), false);
    d.Draw("probes.png");
    ShowNeedle(f.needle(), true);

    Dalgona* shape = f.shape();
    ASSERT_NE(shape, nullptr);
    const Transform* candy = shape->transform();
    int chipped = 0;
    for (DalgonaPartOut* p : shape->PartOuts()) {
        // Where the piece's inner edge lay: an open gap once it is chipped, candy while it is not.
        const Color c = d.At(candy->TransformPoint(GapProbe(p)));
        if (p->broken()) {
            ++chipped;
            EXPECT_TRUE(Paper(c)) << p->gameObject()->name << " chipped but drawn " << Describe(c);
        } else {
            EXPECT_TRUE(Caramel(c)) << p->gameObject()->name << " whole but drawn " << Describe(c);
        }
    }
    EXPECT_GT(chipped, 3);
    EXPECT_TRUE(Caramel(d.At(candy->position()))) << "the middle of the shape";

    // The rest of the level, for the eye: a crack, the lose shot, a revive and the win.
    f.Press();
    f.game.RunUntil([&] { return f.control()->losing(); }, 10, "the crack");
    f.Lift();
    f.game.RunFor(0.3);
    d.Draw("crack.png");
    f.game.RunFor(1.5);
    d.Draw("lose.png");
    f.game.RunUntil([&] { return f.ReviveShown(); }, 5, "the revive offer");
    UIButtonRevive::I()->OnRevive.Invoke();
    f.game.RunUntil(
        [&] {
            if (!f.needle()->isActive()) return true;
            f.Hold(!f.warningShown());
            return false;
        },
        40, "the outline to be finished");
    f.game.RunFor(1.2);
    d.Draw("win.png");
}
