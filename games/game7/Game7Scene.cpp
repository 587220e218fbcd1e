// The smash game's scene: a board with a grid of holes (doors, a figure under each, its bar and hit
// ring), the hammer, a camera looking down on the board, and the screens.
#include "games/game7/Game7Scene.h"

#include "core/result/ReviveKit.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/EffectPrefab.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game7/Game7Autopilot.h"
#include "games/game7/Game7Control.h"
#include "games/game7/Game7Def.h"
#include "games/game7/HammerControl.h"
#include "games/game7/Hole.h"
#include "games/game7/PanelInGame.h"
#include "games/game7/PlayerControl.h"
#include "ui/home/HomeKit.h"

#include <string>

namespace Game7 {

namespace {

/// A hole's opening is 2 x 2 of its own units; the board's top is at its local y = 0.
constexpr float kOpening = 2;
/// Depth of the dark pit under an opening, hole units.
constexpr float kPitDepth = 4.2f;
/// Height of a default figure, world units.
constexpr float kFigureModelHeight = 1.8f;
/// Height of a hole's tap volume above the board, hole units.
constexpr float kTapHeight = 1.2f;
/// Thickness of the board's top, world units.
constexpr float kBoardTop = 0.12f;

Vector3 HoleCentre(const BoardDef& b, int column, int row) {
    const float x = (static_cast<float>(column) - (static_cast<float>(b.columns) - 1) / 2) * b.spacingX;
    const float z = (static_cast<float>(row) - (static_cast<float>(b.rows) - 1) / 2) * b.spacingZ;
    return {x, 0, z};
}

/// The board's top with an opening for every hole: full strips along z between the columns, and pieces
/// between the openings of each column; the skirt closes the sides.
void BuildBoard(const BoardDef& b) {
    const float opening = kOpening * b.holeScale;
    const float width = static_cast<float>(b.columns) * b.spacingX;
    const float depth = static_cast<float>(b.rows) * b.spacingZ;
    const float gapX = b.spacingX - opening;
    const float gapZ = b.spacingZ - opening;
    GameObject* board = GameObject::Create("Board");
    for (int c = 0; c <= b.columns; ++c) {
        const float strip = c == 0 || c == b.columns ? gapX / 2 : gapX;
        const float x = -width / 2 + static_cast<float>(c) * b.spacingX + (c == 0 ? gapX / 4 : 0) -
                        (c == b.columns ? gapX / 4 : 0);
        SceneBuild::Box("Strip", board->transform(), {x, -kBoardTop / 2, 0}, {strip, kBoardTop, depth},
                        b.boardColor);
    }
    for (int c = 0; c < b.columns; ++c) {
        const float x = HoleCentre(b, c, 0).x;
        for (int r = 0; r <= b.rows; ++r) {
            const float piece = r == 0 || r == b.rows ? gapZ / 2 : gapZ;
            const float z = -depth / 2 + static_cast<float>(r) * b.spacingZ + (r == 0 ? gapZ / 4 : 0) -
                            (r == b.rows ? gapZ / 4 : 0);
            SceneBuild::Box("Piece", board->transform(), {x, -kBoardTop / 2, z}, {opening, kBoardTop, piece},
                            b.boardColor);
        }
    }
    // Under the top the board is hollow and dark, so a figure shows through its opening all the way down;
    // the skirt's four walls close the sides.
    const float skirt = kPitDepth * b.holeScale;
    const auto dark = Material::Create(b.pitColor, ShadingMode::Unlit);
    SceneBuild::Box("PitFloor", board->transform(), {0, -skirt, 0}, {width, 0.1f, depth}, dark);
    const float wall = 0.1f;
    const float wallY = -kBoardTop - skirt / 2;
    for (float side : {-1.0f, 1.0f}) {
        SceneBuild::Box("SkirtX", board->transform(), {side * (width / 2 - wall / 2), wallY, 0},
                        {wall, skirt, depth}, dark);
        SceneBuild::Box("SkirtZ", board->transform(), {0, wallY, side * (depth / 2 - wall / 2)},
                        {width, skirt, wall}, dark);
    }
    // The ground around the board, level with its top: the board is set into it.
    constexpr float kGround = 60;
    const float groundY = -kBoardTop / 2 - 0.01f;
    for (float side : {-1.0f, 1.0f}) {
        SceneBuild::Box("Ground", nullptr, {side * (width + kGround) / 2, groundY, 0},
                        {kGround, kBoardTop, kGround * 2}, b.groundColor);
        SceneBuild::Box("Ground", nullptr, {0, groundY, side * (depth + kGround) / 2},
                        {width, kBoardTop, kGround}, b.groundColor);
    }
}

Hole* BuildHole(const Game7Def& d, int column, int row, const std::shared_ptr<Material>& door,
                const std::shared_ptr<Mesh>& ringMesh) {
    const BoardDef& b = d.board;
    GameObject* g = GameObject::Create("Hole_" + std::to_string(row * b.columns + column));
    g->layer = kHoleLayer;
    g->transform()->SetPosition(HoleCentre(b, column, row));
    g->transform()->SetLocalScale(Vector3(b.holeScale));
    // The tap volume: the opening and a risen figure's shoulders, low enough that a tap on a hole behind
    // passes over it.
    auto* volume = g->AddComponent<BoxCollider>();
    volume->SetSize({kOpening, kTapHeight, kOpening});
    volume->SetCenter({0, kTapHeight / 2, 0});

    Hole* hole = g->AddComponent<Hole>();
    hole->_timeHide = d.hole.timeHide;
    hole->_timeInterval = d.hole.timeInterval;
    hole->_slideSeconds = d.hole.slideSeconds;
    hole->_ringSeconds = d.hole.ringSeconds;

    // Each door covers one half of the opening while closed; its pivot is at the opening's middle.
    auto doorAt = [&](const char* name, float side) {
        GameObject* pivot = GameObject::Create(name, g->transform());
        pivot->transform()->SetLocalPosition({0, 0.08f, 0});
        SceneBuild::Box("Panel", pivot->transform(), {side * kOpening / 4, 0, 0},
                        {kOpening / 2, 0.12f, kOpening}, door, false, false);
        return pivot->transform();
    };
    hole->_leftDoor = doorAt("LeftDoor", -1);
    hole->_rightDoor = doorAt("RightDoor", 1);

    GameObject* figure = GameObject::Create("Figure", g->transform());
    figure->transform()->SetLocalPosition({0, Hole::kFigureDownY, 0});
    HumanoidDef look = HumanoidDef::Default();
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = b.figureTop;
    look.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = b.figureTrousers;
    look.blobShadow = false;
    HumanoidOptions options;
    options.name = "Mole";
    options.number = 300 + row * b.columns + column;
    GameObject* body = HumanoidBuilder::Build(look, options, figure->transform());
    body->transform()->SetLocalPosition({0, b.figureLift, 0});
    body->transform()->SetLocalEulerAngles({0, 180, 0});  // facing the camera
    body->transform()->SetLocalScale(Vector3(b.figureHeight / kFigureModelHeight));
    hole->_character = figure->transform();

    // The bar on the near side: a dark track and the fill that shrinks toward its left end.
    const float barZ = -kOpening / 2 - 0.35f;
    SceneBuild::Box("BarTrack", g->transform(), {0, 0.05f, barZ}, {kOpening, 0.06f, 0.32f},
                    Material::Create(b.pitColor, ShadingMode::Unlit), false, false);
    GameObject* fill = GameObject::Create("Bar", g->transform());
    fill->transform()->SetLocalPosition({-kOpening / 2, 0.1f, barZ});
    SceneBuild::Box("Fill", fill->transform(), {kOpening / 2, 0, 0}, {kOpening, 0.06f, 0.26f},
                    Material::Create(b.barColor, ShadingMode::Unlit), false, false);
    hole->_fill = fill->transform();

    GameObject* ring = GameObject::Create("HitRing", g->transform());
    ring->transform()->SetLocalPosition({0, 0.2f, 0});
    ring->AddComponent<MeshFilter>()->mesh = ringMesh;
    ring->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(b.ringColor, ShadingMode::Transparent));
    hole->_circle = ring->transform();

    hole->Init(d.hole.timeInterval);
    return hole;
}

HammerControl* BuildHammer(const HammerDef& h) {
    GameObject* pivot = GameObject::Create("Hammer");
    HammerControl* hammer = pivot->AddComponent<HammerControl>();
    GameObject* model = GameObject::Create("Model", pivot->transform());
    // The handle runs from the pivot toward -x, the head across its end.
    const float length = h.handleLength;
    SceneBuild::Primitive("Handle", model->transform(), PrimitiveType::Box, {-length / 2, 0, 0},
                          {length, 0.12f, 0.12f}, Material::Create(h.handleColor), true, false);
    SceneBuild::Primitive("Head", model->transform(), PrimitiveType::Box, {-length, 0, 0},
                          {0.4f, 0.62f, 0.4f}, Material::Create(h.headColor), true, false);
    model->SetActive(false);
    hammer->_model = model;
    hammer->_startRot = h.startRot;
    hammer->_endRot = h.endRot;
    hammer->_time = h.time;
    hammer->_timeHide = h.timeHide;
    return hammer;
}

Game7::PanelInGame* BuildPlayPanel(Transform* root, const Game7Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game7::PanelInGame>();

    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.5f, 0.935f}, {380, 140});
    UiKit::MakeBacking(clockBack);
    panel->_tmpTimeCounter =
        UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()), "00:00", 96, Color::White());

    RectTransform* bar = UiKit::MakeAt("ProgressBar", play->transform(), {0.5f, 0.845f}, {800, 84});
    // The bar's own track is the count's backing.
    UiKit::MakeImage(bar, {0.08f, 0.08f, 0.12f, 0.8f});
    RectTransform* fill = UiKit::MakeBox("Fill", bar->transform(), {0, 0}, {0, 1});
    UiKit::MakeImage(fill, d.board.barColor);
    panel->_fillProgress = fill;
    panel->_tmpProgressValue =
        UiKit::MakeText(UiKit::MakePanel("Count", bar->transform()), "0/0", 60, Color::White());

    // Above the bottom advertisement strip (the native banner is 100 dp tall).
    UiKit::MakeHint("Hint", play->transform(), {0.05f, 0.12f}, {0.95f, 0.17f}, d.hint, 44);
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game7Def& d = Game7Def::Current();
    Game7Control* control = SceneBuild::BeginLevel<Game7Control>("Game7Control");
    control->_allGameLevels = d.stages;
    control->_reviveExtraSeconds = d.reviveExtraSeconds;
    control->_resultDelay = d.resultDelay;

    BuildBoard(d.board);
    const auto door = Material::Create(d.board.doorColor);
    const auto ringMesh = Mesh::CreateCylinder(1, 0.04f, 24);
    for (int r = 0; r < d.board.rows; ++r)
        for (int c = 0; c < d.board.columns; ++c)
            control->_allHoles.push_back(BuildHole(d, c, r, door, ringMesh));

    Camera* cam = SceneBuild::MainCamera(d.camera.homePosition, d.camera.homeLookAt, d.camera.fieldOfView,
                                         d.board.skyColor);
    control->_camera = cam;
    control->_cameraPoses = d.camera;

    PlayerControl* player = GameObject::Create("PlayerControl")->AddComponent<PlayerControl>();
    player->_hammerOffset = d.hammer.offset;
    player->_hammerControl = BuildHammer(d.hammer);
    player->_layerSelect = 1u << kHoleLayer;
    player->_camera = cam;
    control->_playerControl = player;

    Canvas* canvas = UiKit::MakeCanvas("Game7Canvas", 10);
    control->PanelInGame = BuildPlayPanel(canvas->transform(), d);

    HomeScreenDef home;
    home.title = "SMASH";
    home.controller = control;
    HomeKit::BuildStartScreen(canvas->transform(), home);
    ReviveKit::AddReviveOffer(canvas->transform());
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game7Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game7
