// The glass bridge's scene: a dark hall with a start platform, every authored layout of glass rows in a
// steel frame (one shown per visit), the far platform with its door, the player and the contestants, the
// follow camera and the screens.
#include "games/game2/Game2Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/behaviours/CameraControl.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "games/common/LevelClock.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game2/AIPlayer.h"
#include "games/game2/AIPlayerController.h"
#include "games/game2/Bridge.h"
#include "games/game2/EffectBreak.h"
#include "games/game2/Game2Autopilot.h"
#include "games/game2/Game2Control.h"
#include "games/game2/Game2Def.h"
#include "games/game2/PanelInGame.h"
#include "games/game2/PlayerControl.h"
#include "ui/home/HomeKit.h"
#include "ui/home/PanelStart.h"
#include "ui/skins/SkinKit.h"

#include <algorithm>
#include <string>

namespace Game2 {

namespace {

/// The magic-step boosters: before the level (it also starts play) and once during it, each setting the
/// player's count of wrong panes that hold (it does not add to it).
constexpr const char* kBoosterName = "AddMagicStep";
// The number both boosters hand out: GiveMagicSteps stores it on the player, and BuildScreens
// copies it into the grantAmount of both buttons. The badge's starting text "x1" is a separate
// literal.
constexpr int kMagicSteps = 1;

// Shared callback of both boosters; it does nothing while there is no player. Landed takes one
// step per wrong pane and leaves the count at -1 after a fall, so storing the number, where adding
// would give 0, brings it back to the full 1.
void GiveMagicSteps() {
    if (PlayerControl* p = PlayerControl::I()) p->amountMagicStep = kMagicSteps;
}

/// Thickness of the platforms (their tops are level with the panes' tops).
constexpr float kPlatformThickness = 0.6f;
/// Steel of the frame: width and height of a rail.
constexpr float kRail = 0.12f;
// Rails and beams hang from the panes' top level, so a taller rail grows downward and never stands
// above the glass.
constexpr float kRailHeight = 0.2f;

/// Surface height where feet stand: the tops of panes and platforms.
float FootY(const Game2Def& d) {
    // Half the pane's centre height, as the centre sits at -pane.y: with a thickness of 0.1 the
    // centre is at -0.1 and the top at -0.05. PlayerControl::Update halves a pane's y for the same
    // result, so both must change together.
    return -0.5f * d.geometry.pane.y;
}

// Centre z of a row. With the defaults row 0 is at 3.2 and row 7 at 3.2 + 7 * 3 = 24.2. Row -1 is
// also valid and is what BuildLayout asks for when a layout has no rows.
float RowZ(const Game2Def& d, int row) {
    return d.geometry.firstRowZ + static_cast<float>(row) * d.geometry.rowSpacing;
}

float LaneX(const Game2Def& d, int lane, int lanes) {
    return (static_cast<float>(lane) - static_cast<float>(lanes - 1) * 0.5f) * d.geometry.laneSpacing;
}

// Materials and the pane mesh shared by the builders below. The glass materials are not here: they
// live on Game2Control, which needs them during play to change the look of a pane.
struct Looks {
    std::shared_ptr<Material> steel, startPlatform, endPlatform, pillar, floor, door, doorFrame;
    std::shared_ptr<Mesh> pane;
};

/// A platform: the walkable slab (with a collider, so a ragdoll landing on it stops) and a pillar under it.
void Platform(const std::string& name, Transform* parent, const Game2Def& d, float zFrom, float zTo,
              const std::shared_ptr<Material>& top, const Looks& looks) {
    const float width = d.geometry.platformWidth;
    // The slab's centre lies half a thickness under the feet: -0.05 - 0.3 = -0.35 with the
    // defaults.
    const float y = FootY(d) - kPlatformThickness * 0.5f;
    GameObject* slab = SceneBuild::Box(name, parent, {0, y, (zFrom + zTo) * 0.5f},
                                       {width, kPlatformThickness, zTo - zFrom}, top, true);
    slab->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    const float pillarTop = y - kPlatformThickness * 0.5f;
    // The pillars fill the space from the slab's underside to the hall floor: from -0.65 down to
    // -24 they are 23.35 tall. Moving the floor therefore stretches them without other changes.
    const float pillarHeight = pillarTop - d.geometry.floorY;
    // Two pillars, 35% of the width either side of the middle, so at x = -3.85 and 3.85 for a
    // width of 11. Each is half as deep as the slab but at least 1 unit.
    for (float x : {-width * 0.35f, width * 0.35f})
        SceneBuild::Box(name + "_Pillar", parent, {x, pillarTop - pillarHeight * 0.5f, (zFrom + zTo) * 0.5f},
                        {1.2f, pillarHeight, std::max(1.0f, (zTo - zFrom) * 0.5f)}, looks.pillar);
}

/// One layout: its rows of panes with their frame, and its far platform.
GameLevel* BuildLayout(int index, const LayoutDef& layout, const Game2Def& d, const Looks& looks,
                       Game2Control* control) {
    // Everything of the layout hangs under this root, so switching the one object shows or hides
    // the bridge together with its far platform.
    GameObject* root = GameObject::Create("GameLevel_" + std::to_string(index) + "_" + layout.name);
    GameLevel* level = root->AddComponent<GameLevel>();
    level->_totalTime = layout.totalTime;
    const Vector3 pane = d.geometry.pane;
    const float paneY = -pane.y;
    // Puts the rail's top level with the glass: -0.1 - 0.1 + 0.05 = -0.15 for the centre, and half
    // the rail height above that is -0.05, the same as FootY.
    const float railY = paneY - kRailHeight * 0.5f + pane.y * 0.5f;
    const int rows = static_cast<int>(layout.lanes.size());

    for (int r = 0; r < rows; ++r) {
        const int lanes = layout.lanes[static_cast<size_t>(r)];
        const float z = RowZ(d, r);
        GameObject* rowObj = GameObject::Create("Step_" + std::to_string(r), root->transform());
        // Update looks for this component on a pane's direct parent, so the panes must stay
        // immediate children of the row object.
        Step* step = rowObj->AddComponent<Step>();
        for (int l = 0; l < lanes; ++l) {
            GameObject* g = GameObject::Create("Pane_" + std::to_string(r) + "_" + std::to_string(l),
                                               rowObj->transform());
            g->SetTag(kPaneTag);
            // The player's tap ray is masked to this layer; a pane on another layer could not be
            // picked.
            g->layer = kJumpLayer;
            g->transform()->SetLocalPosition({LaneX(d, l, lanes), paneY, z});
            g->AddComponent<MeshFilter>()->mesh = looks.pane;
            auto* r2 = g->AddComponent<MeshRenderer>();
            // All panes start with the one shared plain glass, which MakeLooks must already have
            // put on the controller.
            r2->SetMaterial(control->_initMat);
            r2->castShadows = false;
            // The mesh is built at the pane's real size and the object is not scaled, so the
            // collider takes the full size as well.
            g->AddComponent<BoxCollider>()->SetSize(pane);
            // Panes are added from the lowest x upward, so an index in this list is the lane
            // number used by LaneX.
            step->_stepObjects.push_back(g->AddComponent<StepObject>());
        }
        // The frame: a rail each side of each pane reaching to the next row, and a beam across each end.
        const float width = static_cast<float>(lanes - 1) * d.geometry.laneSpacing + pane.x;
        // A rail is as long as the row spacing. It starts at the near edge of its pane and ends at
        // the near edge of the next row's: for row 0, from z = 2.2 to 5.2 with the defaults, which
        // bridges the gap without overlapping the next rail.
        const float reach = d.geometry.rowSpacing;
        for (int l = 0; l < lanes; ++l)
            for (float side : {-1.0f, 1.0f})
                SceneBuild::Box("Rail", root->transform(),
                                {LaneX(d, l, lanes) + side * (pane.x * 0.5f + kRail * 0.5f), railY,
                                 z + reach * 0.5f - pane.z * 0.5f},
                                {kRail, kRailHeight, reach}, looks.steel);
        // One beam just outside the near and one just outside the far edge of the glass. It is
        // wider than the row by a rail on each side, 4.4 + 0.24 = 4.64 for two lanes, so that it
        // also covers the ends of the outer rails.
        for (float end : {-1.0f, 1.0f})
            SceneBuild::Box("Beam", root->transform(), {0, railY, z + end * (pane.z * 0.5f + kRail * 0.5f)},
                            {width + 2 * kRail, kRailHeight, kRail}, looks.steel);
    }

    // Half a spacing past the last row: 24.2 + 1.5 = 25.7 for eight rows. Without rows the result
    // is 1.7, exactly where the start platform ends.
    const float endFrom = RowZ(d, rows - 1) + d.geometry.rowSpacing * 0.5f;
    const float endTo = endFrom + d.geometry.endDepth;
    Platform("EndPlatform", root->transform(), d, endFrom, endTo, looks.endPlatform, looks);
    GameObject* end = GameObject::Create("PosEndArea", root->transform());
    // A little before the middle of the far platform, at foot height: 25.7 + 4.05 = 29.75 with the
    // defaults. The end map's door and landing point are laid out around this spot.
    end->transform()->SetLocalPosition({0, FootY(d), endFrom + d.geometry.endDepth * 0.45f});
    level->_posEndArea = end->transform();
    // Every layout starts hidden. All of them occupy the same space, so no more than one may be
    // active at a time.
    root->SetActive(false);
    return level;
}

/// The contestants' goal on the far platform, with the player's landing spot, the door and the win burst;
/// the controller moves it to the chosen layout's far platform.
void BuildEndMap(const Game2Def& d, const Looks& looks, Game2Control* control) {
    // Built once and not per layout, since only one bridge is shown. Positions below are relative
    // to this object, with y = 0 as the platform's surface once it stands on a layout's end spot.
    GameObject* endMap = GameObject::Create("EndMap");
    control->_endMap = endMap->transform();
    GameObject* point = GameObject::Create("PointWin", endMap->transform());
    // The player lands 1.8 units nearer the bridge than the contestants' goal, with the default
    // depth of 9, which keeps it in front of them.
    point->transform()->SetLocalPosition({0, 0, -d.geometry.endDepth * 0.2f});
    control->_pointWin = point->transform();

    // Relative to the end spot at 45% of the depth, half the depth puts the door at 95%, just
    // inside the platform's far edge.
    const float doorZ = d.geometry.endDepth * 0.5f;
    const float h = 4.2f;
    const float w = 3.4f;
    // The posts are 0.5 wide and centred 0.25 outside the opening, so their inner faces touch the
    // door's edges. The lintel is 1 unit wider than the door to span both.
    SceneBuild::Box("DoorPostL", endMap->transform(), {-w * 0.5f - 0.25f, h * 0.5f, doorZ}, {0.5f, h, 0.5f},
                    looks.doorFrame, true);
    SceneBuild::Box("DoorPostR", endMap->transform(), {w * 0.5f + 0.25f, h * 0.5f, doorZ}, {0.5f, h, 0.5f},
                    looks.doorFrame, true);
    SceneBuild::Box("DoorLintel", endMap->transform(), {0, h + 0.25f, doorZ}, {w + 1.0f, 0.5f, 0.5f},
                    looks.doorFrame, true);
    control->_doorObject =
        SceneBuild::Box("Door", endMap->transform(), {0, h * 0.5f, doorZ}, {w, h, 0.2f}, looks.door, true);

    // Prepared while the scene is built and kept switched off, so the win has only to activate it.
    // If it cannot be created, the controller's pointer is left as it was.
    GameObject* burst = GameObject::Instantiate(EffectPrefab::Particles("WinConfetti", {"confetti"}, true),
                                                point->transform());
    if (burst) {
        burst->transform()->SetLocalPosition({0, 2.6f, 0});
        burst->SetActive(false);
        control->_effWin = burst;
    }
}

// The figure is complete, with ragdoll and position, when this returns. Callers add their control
// component afterwards, and PlayerControl::Awake depends on that: it looks up the ragdoll and
// stores the position as the place to revive.
GameObject* Figure(const std::string& name, int number, const Vector3& feet, Transform* parent) {
    HumanoidOptions options;
    options.name = name;
    options.number = number;
    GameObject* g = HumanoidBuilder::Build(options, parent);
    RagdollBuilder::Build(g);  // now, so a fall mid-play builds nothing
    g->transform()->SetPosition(feet);
    return g;
}

PlayerControl* BuildPlayer(const Game2Def& d) {
    // Only x and z of the authored start are used. The height comes from the pane thickness, so
    // the feet stay on the platform when that changes.
    const Vector3 feet{d.playerStart.x, FootY(d), d.playerStart.z};
    GameObject* g = Figure("Player", 456, feet, nullptr);
    g->SetTag("Player");
    PlayerControl* player = g->AddComponent<PlayerControl>();
    // A bit mask and not a layer number: the tap ray then meets nothing but panes and passes
    // through figures and platforms.
    player->_jumpLayer = 1u << kJumpLayer;
    player->_timeJump = d.playerJump.timeJump;
    player->_timeDelayJump = d.playerJump.timeDelayJump;
    player->_jumpPower = d.playerJump.jumpPower;
    player->_fallPush = d.fallPush;
    SkinKit::DressPlayer(g->GetComponent<Humanoid>());
    PlayerMarker::Add(g);
    return player;
}

void BuildContestants(const Game2Def& d) {
    GameObject* group = GameObject::Create("AIPlayerController");
    AIPlayerController* controller = group->AddComponent<AIPlayerController>();
    const ContestantsDef& c = d.contestants;
    // One contestant per authored spot, and an empty list gives none. As with the player, the
    // spot's y is ignored.
    for (size_t k = 0; k < c.spots.size(); ++k) {
        const Vector3 feet{c.spots[k].x, FootY(d), c.spots[k].z};
        // Numbers run 101, 138, 175, 212 and so on. The steps of 37 skip the player's 456, so no
        // contestant shares it.
        GameObject* g = Figure("Contestant_" + std::to_string(k), 101 + static_cast<int>(k) * 37, feet,
                               group->transform());
        g->SetTag("Bot");
        AIPlayer* ai = g->AddComponent<AIPlayer>();
        ai->_timeJump = c.jump.timeJump;
        ai->_timeDelayJump = c.jump.timeDelayJump;
        ai->_jumpPower = c.jump.jumpPower;
        ai->_thinkSeconds = c.thinkSeconds;
        ai->_aimSeconds = c.aimSeconds;
        ai->_landingSpread = c.landingSpread;
        ai->_goalSpread = c.goalSpread;
        ai->_vanishSeconds = c.vanishSeconds;
        ai->_fallPush = d.fallPush;
        ai->_skin = SkinKit::SkinOf(g->GetComponent<Humanoid>());
    }
    // Must come after the loop, when all contestants exist under the group.
    controller->GetAllAIPlayers();
}

void BuildCamera(const Game2Def& d, PlayerControl* player) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = d.camera.fieldOfView;
    cam->farClipPlane = 250;
    cam->backgroundColor = d.look.background;
    // Starts in the home shot, at (0, 6.55, -7.8) with the defaults. This reads the player's
    // position, so the player has to be placed first.
    camObj->transform()->SetPosition(player->transform()->position() + d.camera.homeOffset);
    camObj->transform()->SetEulerAngles(d.camera.homeRotation);
    CameraControl* follow = camObj->AddComponent<CameraControl>();
    follow->SetTarget(player->transform());
    // The pose used in play is only stored here, while the transform already holds the home pose;
    // this lets the two shots differ.
    follow->_offset = d.camera.followOffset;
    follow->_wantedRotation = d.camera.followRotation;
    follow->_speedFollow = d.camera.followSpeed;
    follow->_isKeepPosX = true;
    follow->_posGameWin = d.camera.winPosition;
    follow->_rotGameWin = d.camera.winRotation;
    // The first child is switched on at the win: a burst of paper in front of the lens.
    GameObject* burst = GameObject::Instantiate(EffectPrefab::Particles("CamConfetti", {"confetti"}, true),
                                                camObj->transform());
    if (burst) {
        burst->transform()->SetLocalPosition({0, -1.5f, 4});
        burst->SetActive(false);
    }
}

void BuildHall(const Game2Def& d, const Looks& looks) {
    // The box is 1 thick and centred half a unit lower, so its top is exactly at floorY. It spans
    // z from -40 to 120, and a much longer bridge would run past its end.
    GameObject* floor =
        SceneBuild::Box("HallFloor", nullptr, {0, d.geometry.floorY - 0.5f, 40}, {80, 1, 160}, looks.floor);
    floor->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    // Half a row before row 0, so z = 1.7. The platform reaches back from there to -5.3, and the
    // authored spots of the player and contestants must lie within that range.
    const float z0 = d.geometry.firstRowZ - d.geometry.rowSpacing * 0.5f;
    Platform("StartPlatform", nullptr, d, z0 - d.geometry.startDepth, z0, looks.startPlatform, looks);
}

struct Screens {
    Game2::PanelInGame* panel = nullptr;
};

// Builds the in-game panel, the start screen and the revive offer on one canvas, and hands the
// panel to the controller.
Screens BuildScreens(const Game2Def& d, Game2Control* control) {
    Screens out;
    Canvas* canvas = UiKit::MakeCanvas("Game2Canvas", 10);
    Transform* root = canvas->transform();

    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    Game2::PanelInGame* panel = play->gameObject()->AddComponent<Game2::PanelInGame>();
    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.82f, 0.93f}, {360, 150});
    UiKit::MakeBacking(clockBack);
    char first[16];
    // Only a starting text, taken from the first layout, so there must be at least one; the layout
    // shown on a visit may have another clock. The returned length bounds the string, so the
    // buffer need not end in a zero.
    const int n = FormatClock(static_cast<float>(d.layouts.front().totalTime), ClockFormat::Seconds, first);
    panel->_tmpCountDown = UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()),
                                           std::string(first, static_cast<size_t>(n)), 104, Color::White());
    // Below the contestants, clear of the bridge, left of the in-game booster, just above the bottom
    // advertisement strip (the native banner, 100 dp tall).
    panel->_tmpHint = UiKit::MakeHint("Hint", play->transform(), {0.04f, 0.12f}, {0.72f, 0.16f}, "", 36);

    // The tutorial hint: a hand under the lit row (a second one over the middle lane of three).
    RectTransform* tut = UiKit::MakeBox("Tutorial", play->transform(), {0.1f, 0.30f}, {0.9f, 0.46f});
    UiKit::MakeHint("TutLabel", tut->transform(), {0, 0}, {1, 0.35f}, "TAP A PANE TO JUMP", 44);
    for (float x : {0.3f, 0.7f})
        UiKit::MakeText(UiKit::MakeBox("Hand", tut->transform(), {x - 0.1f, 0.35f}, {x + 0.1f, 1}),
                        "\xE2\x98\x9D", 110, Color::White());
    // The outer hands cover 0.2 to 0.4 and 0.6 to 0.8 of the box, and this one fills the gap
    // between. It is a separate object because ShowTut switches it on its own.
    RectTransform* mid = UiKit::MakeBox("MidHand", tut->transform(), {0.4f, 0.35f}, {0.6f, 1});
    UiKit::MakeText(mid, "\xE2\x98\x9D", 110, Color::White());
    panel->_tutObject = tut->gameObject();
    panel->_midHandTut = mid->gameObject();
    tut->gameObject()->SetActive(false);

    RectTransform* badge = UiKit::MakeAt("MagicBadge", play->transform(), {0.14f, 0.93f}, {180, 150});
    UiKit::MakeImage(badge, {0.45f, 0.22f, 0.78f, 0.85f});
    UiKit::MakeText(UiKit::MakeBox("Star", badge->transform(), {0, 0.35f}, {1, 1}), "\xE2\x98\x85", 70,
                    Color::White());
    panel->_tmpMagic = UiKit::MakeText(UiKit::MakeBox("Count", badge->transform(), {0, 0}, {1, 0.42f}), "x1",
                                       44, Color::White());
    panel->_magicBadge = badge->gameObject();
    // Hidden until ShowMagicSteps gets a count above zero.
    badge->gameObject()->SetActive(false);

    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kBoosterName, "\xE2\x98\x85",
                                                      "MAGIC", {400, -620}, BoosterButtonDef::Load(),
                                                      GiveMagicSteps)
        ->grantAmount = kMagicSteps;
    // The panel starts hidden, with its children already built and wired, so showing it needs no
    // further setup.
    play->gameObject()->SetActive(false);
    out.panel = panel;
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.controller = control;
    home.title = "GLASS BRIDGE";
    HomeScreen start = HomeKit::BuildStartScreen(root, home);
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<ActionBooster>(start.boosterContainer, "\xE2\x98\x85", "MAGIC STEP",
                                                     {0, 0}, BoosterButtonDef::Load(), kBoosterName,
                                                     GiveMagicSteps, true)
            ->grantAmount = kMagicSteps;

    ReviveKit::AddReviveOffer(root);
    return out;
}

Looks MakeLooks(const Game2Def& d, Game2Control* control) {
    // Base look of all four glasses: see-through, visible from both sides, and glowing with a
    // quarter of its own colour so that it stands out in the dark hall.
    auto glass = [](const Color& c) {
        auto m = Material::Create(c, ShadingMode::Transparent);
        m->emission = Color{c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 0};
        m->doubleSided = true;
        return m;
    };
    control->_initMat = glass(d.panes.glass);
    control->_trueMat = glass(d.panes.safe);
    // The three signal glasses glow more than plain glass. The safe one is the strongest at 0.6,
    // which gives (0.18, 0.6, 0.312) for the default green, followed by magic at 0.5 and choose at
    // 0.45.
    control->_trueMat->emission =
        Color{d.panes.safe.r * 0.6f, d.panes.safe.g * 0.6f, d.panes.safe.b * 0.6f, 0};
    control->_chooseMat = glass(d.panes.choose);
    control->_chooseMat->emission =
        Color{d.panes.choose.r * 0.45f, d.panes.choose.g * 0.45f, d.panes.choose.b * 0.45f, 0};
    control->_magicMat = glass(d.panes.magic);
    control->_magicMat->emission =
        Color{d.panes.magic.r * 0.5f, d.panes.magic.g * 0.5f, d.panes.magic.b * 0.5f, 0};

    Looks looks;
    looks.steel = Material::Create(d.look.steel);
    looks.startPlatform = Material::Create(d.look.startPlatform);
    looks.endPlatform = Material::Create(d.look.endPlatform);
    looks.pillar = Material::Create(d.look.pillar);
    looks.floor = Material::Create(d.look.floor);
    looks.door = Material::Create(d.look.door);
    looks.doorFrame = Material::Create(d.look.steel);
    // A single mesh serves every pane of every layout, so all panes have the same size.
    looks.pane = Mesh::CreateBox(d.geometry.pane);
    return looks;
}

}  // namespace

// The order matters: the controller comes first because the others fill its fields, the looks come
// before the layouts that use its glass, and the player comes before the camera that is placed
// from it.
void BuildScene(Scene&) {
    const Game2Def& d = Game2Def::Current();
    Game2Control* control = SceneBuild::BeginLevel<Game2Control>("Game2Control", {{52, -25, 0}, 0.95f});
    control->_previewSecondsPerRow = d.previewSecondsPerRow;
    control->_replaySecondsPerRow = d.replaySecondsPerRow;
    control->_reviveBonusSeconds = d.reviveBonusSeconds;
    control->_effBreakStepObject = EffectBreak::Prefab(d.geometry.pane);
    const Looks looks = MakeLooks(d, control);

    BuildHall(d, looks);
    // Levels are stored in the order of the definition, so an index into _allLevels is also the
    // index of the authored layout.
    for (size_t i = 0; i < d.layouts.size(); ++i)
        control->_allLevels.push_back(BuildLayout(static_cast<int>(i), d.layouts[i], d, looks, control));
    BuildEndMap(d, looks, control);
    PlayerControl* player = BuildPlayer(d);
    control->_playerControl = player;
    BuildContestants(d);
    BuildCamera(d, player);
    BuildScreens(d, control);
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game2Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game2
