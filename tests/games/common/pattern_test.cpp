// The pattern every mini-game shares: the loss latch, the view cone, additive maps and the autopilot's
// buttons.
#include "core/GameMaster.h"
#include "core/SceneKit.h"
#include "core/result/ReviveKit.h"
#include "core/result/UIButtonRevive.h"
#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "games/common/AdditiveMap.h"
#include "games/common/Autopilot.h"
#include "games/common/FieldOfView.h"
#include "games/common/MiniGameControl.h"
#include "games/common/UiKit.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

namespace {

// The smallest concrete game control: its hooks do nothing except that a final loss is counted. A
// loss that only opens the revive offer leaves the count alone, which is how the latch test tells
// the two kinds apart.
class LatchGame : public MiniGameControl {
public:
    int finalLosses = 0;
    std::string GetGameName() override { return "0_Latch"; }

protected:
    void OnInit() override {}
    void OnActive() override {}
    void OnGameWin() override {}
    void OnGameOver() override { ++finalLosses; }
    void OnReloadGame() override {}
};

/// Releases a map when its object goes, as a mini-game's map loader does.
class MapHolder : public Component {
public:
    // Not owned. Stays null until the scene's builder sets it, so OnDisable checks it first.
    AdditiveMap* map = nullptr;

protected:
    void OnDisable() override {
        if (map) map->Release();
    }
};

}  // namespace

// Walks the latch through one full cycle: the first report is taken and opens the offer, a repeat
// returns false, the revive clears the latch, and the next report ends the game because one revive
// has already been granted.
TEST(LossLatch, ASecondReportBeforeTheReviveIsDroppedAndTheReviveClearsIt) {
    HeadlessEngine game;
    ScriptedServices::Install();
    SceneKit::EnsurePersistentManagers();
    game.LoadScene(2, "Latch", [](Scene&) {
        SceneKit::AddGameMaster(true);
        GameObject::Create("Control")->AddComponent<LatchGame>();
        ReviveKit::AddReviveOffer(UiKit::MakeCanvas("Canvas")->transform());
    });
    game.RunFrames(2);
    auto* control = FindObjectOfType<LatchGame>();
    GameMaster* gm = GameMaster::I();
    int reports = 0;
    gm->OnGameOver.Connect([&] { ++reports; });
    gm->StartGame();

    EXPECT_TRUE(control->ReportLoss());
    EXPECT_FALSE(control->ReportLoss()) << "a second hazard while the offer is open";
    // Two calls to ReportLoss, one event: the dropped report must not reach the listeners either.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(UIButtonRevive::I()->isShowing());
    // With the offer open the loss is still provisional, so the state has not moved to GameOver.
    EXPECT_EQ(gm->TypeStateGame, TypeStateGame::Playing);
    EXPECT_EQ(control->finalLosses, 0) << "the revive offer was not burnt";

    // Fires the offer's event directly, so the cycle needs no tap or button layout.
    UIButtonRevive::I()->OnRevive.Invoke();
    EXPECT_FALSE(control->lossReported());
    EXPECT_EQ(control->revivesGranted(), 1);
    EXPECT_TRUE(control->ReportLoss());
    EXPECT_EQ(control->finalLosses, 1) << "the loss after the revive is final";
    EXPECT_EQ(gm->TypeStateGame, TypeStateGame::GameOver);
}

TEST(FieldOfView, EveryConeCastsAtLeastOneRayStep) {
    struct Case {
        float angle, resolution;
        int steps;
    };
    // Steps are angle times resolution, rounded, with a floor of one. 64 x 0.3 = 19.2 gives 19; 5
    // x 0.1 = 0.5 rounds to even, to 0, and the floor lifts it to 1. A zero angle or resolution
    // ends at the same floor.
    const Case cases[] = {{64, 0.3f, 19}, {90, 0.5f, 45}, {25, 0.1f, 2},  // 2.5 rounds to even
                          {5, 0.1f, 1},   {10, 0.01f, 1}, {0, 5, 1},     {30, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FieldOfView::StepCount(c.angle, c.resolution), c.steps) << c.angle << " x " << c.resolution;
}

// Places three targets on the eye's axis, one in front of a wall, one behind the eye and one past
// the wall, then checks both the drawn mesh and the target lists.
TEST(FieldOfView, TheConeStopsAtObstaclesAndSeesOnlyWhatIsInFront) {
    HeadlessEngine game;
    GameObject* eye = GameObject::Create("Eye");
    auto* filter = eye->AddComponent<MeshFilter>();
    FieldOfView* fov = eye->AddComponent<FieldOfView>();
    fov->_viewMeshFilter = filter;
    fov->_viewAngle = 40;
    fov->_viewRadius = 20;
    fov->_meshResolution = 0.001f;  // far below one ray per cone: still one step, two rays
    // Masks hold one bit per layer, so bits 8 and 10 must match the layers given to the targets
    // and the wall below.
    fov->_targetMask = 1u << 8;
    fov->_obstacleMask = 1u << 10;
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = 10;
    wall->transform()->SetPosition({0, 0, 5});
    wall->AddComponent<BoxCollider>()->SetSize({30, 4, 0.5f});
    auto target = [](const char* name, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->layer = 8;
        g->transform()->SetPosition(at);
        g->AddComponent<SphereCollider>()->SetRadius(0.4f);
        return g;
    };
    GameObject* near = target("Near", {0, 0, 3});
    target("Behind", {0, 0, -3});
    target("PastTheWall", {0, 0, 8});
    game.RunFor(0.3);

    ASSERT_EQ(filter->mesh, fov->viewMesh());
    const Mesh& m = *fov->viewMesh();
    // One step means two rays, and with the origin that makes a single triangle: three vertices,
    // three indices.
    ASSERT_EQ(m.vertices.size(), 3u) << "the origin and the two edge rays";
    ASSERT_EQ(m.indices.size(), 3u);
    // Vertex 0 is the origin, so the edge rays start at 1. The wall's near face is at z = 5 - 0.25
    // = 4.75, and a ray 20 degrees off the axis meets it after about 5.05, under the limit of 6;
    // an uncut ray would reach 20.
    for (size_t k = 1; k < m.vertices.size(); ++k)
        EXPECT_LT(Vec3::Magnitude(m.vertices[k]), 6.0f) << "cut by the wall";
    // The radius list ignores direction and walls: distances 3, 3 and 8 all lie within 20. Only
    // the visible list drops the one behind and the one past the wall.
    EXPECT_EQ(fov->TargetsInViewRadius().size(), 3u);
    ASSERT_EQ(fov->VisibleTargets().size(), 1u);
    EXPECT_EQ(fov->VisibleTargets().front().get(), near->transform());
}

TEST(AdditiveMap, AReleaseQueuedAsTheScenesAreReplacedNeverUnloadsTheNewScene) {
    HeadlessEngine game;
    game.engine().RegisterScene(-5, "Map", [](Scene&) { GameObject::Create("Scenery"); });
    game.engine().RegisterScene(1, "Next", [](Scene&) { GameObject::Create("NextRoot"); });
    // Lives outside the scenes, so the holder's raw pointer is still good when the switch disables
    // the loader.
    AdditiveMap map;
    game.LoadScene(2, "Level",
                   [&](Scene&) { GameObject::Create("Loader")->AddComponent<MapHolder>()->map = &map; });
    map.Load("Map");
    game.RunUntil([&] { return map.isLoaded(); }, 1, "the map");
    ASSERT_EQ(SceneManager::sceneCount(), 2);

    // Replacing the scenes disables the loader first, while the map is still up: its release is queued
    // and must not find the next scene, which may take the freed map scene's place.
    auto next = SceneManager::LoadSceneAsync(1);
    game.RunUntil([&] { return next->isDone; }, 1, "the next scene");
    // The queued release needs frames to act; checking as soon as the load is done could miss a
    // wrong unload.
    game.RunFrames(3);
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_NE(GameObject::Find("NextRoot"), nullptr);

    // A name that no scene was registered under leaves the map unloaded and logs a warning.
    AdditiveMap unknown;
    unknown.Load("NoSuchMap");
    game.RunFrames(3);
    EXPECT_FALSE(unknown.isLoaded());
    EXPECT_TRUE(game.log().Contains(LogLevel::Warning, "NoSuchMap"));
}

TEST(Autopilot, PressesOnlyShownButtonsAndAnswersTheReviveByItsMode) {
    struct Case {
        AutopilotMode mode;
        const char* pressed;
    };
    for (const Case& c : {Case{AutopilotMode::Good, "PanelRevive_Accept"},
                          Case{AutopilotMode::Bad, "PanelRevive_Nothanks"}}) {
        // A fresh engine for each mode, so presses and log lines of one case cannot count in the
        // other.
        HeadlessEngine game;
        Canvas* canvas = UiKit::MakeCanvas("Canvas");
        int accepts = 0, declines = 0, hidden = 0;
        UiKit::MakeButton("PanelRevive_Accept", canvas->transform(), {0.3f, 0.5f}, {300, 150}, Color::Green(),
                          "YES")
            ->onClick.Connect([&] { ++accepts; });
        UiKit::MakeButton("PanelRevive_Nothanks", canvas->transform(), {0.7f, 0.5f}, {300, 150}, Color::Red(),
                          "NO")
            ->onClick.Connect([&] { ++declines; });
        Button* off = UiKit::MakeButton("ButtonStart", canvas->transform(), {0.5f, 0.2f}, {300, 150},
                                        Color::Grey(), "");
        off->onClick.Connect([&] { ++hidden; });
        off->gameObject()->SetActive(false);
        Autopilot* pilot = GameObject::Create("Pilot")->AddComponent<Autopilot>();
        pilot->mode = c.mode;
        game.RunFor(0.5);
        // The callbacks only count and leave both buttons on screen, so exactly one press also
        // shows that the autopilot does not repeat its answer within the half second.
        ASSERT_EQ(pilot->presses().size(), 1u);
        EXPECT_EQ(pilot->presses().front(), c.pressed);
        EXPECT_EQ(accepts, c.mode == AutopilotMode::Good ? 1 : 0);
        EXPECT_EQ(declines, c.mode == AutopilotMode::Bad ? 1 : 0);
        EXPECT_EQ(hidden, 0);
        EXPECT_FALSE(game.log().Contains(LogLevel::Warning, "PressButton"));
    }
}
