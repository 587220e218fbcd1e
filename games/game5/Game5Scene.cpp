// The rope game's scene: two platforms over a pit, the rope across the gap with a team at each end, the
// lines the rope's ribbon must reach, a camera that trails the rope, and the screens.
#include "games/game5/Game5Scene.h"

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
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game5/CameraControl.h"
#include "games/game5/Game5Autopilot.h"
#include "games/game5/Game5Character.h"
#include "games/game5/Game5Control.h"
#include "games/game5/Game5Def.h"
#include "games/game5/PanelInGame.h"
#include "games/game5/PlayerControl.h"
#include "games/game5/UIPowerBar2.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <string>

namespace Game5 {

namespace {

/// Index of the player's own figure in its team (the second from the gap).
constexpr int kPlayerIndex = 1;
/// Half the size of a member's feet volume.
constexpr float kFeetSize = 0.15f;
/// The more-power boosters, before the level (it also starts play) and once during it.
constexpr const char* kBoosterName = "AddMorePower";

/// The boosters' effect: the player's tap power x factor.
void MorePower(float factor) {
    if (PlayerControl* p = PlayerControl::I()) p->_speedUpPower *= factor;
}

/// A cylinder of the rope from `a` to `b` (local points of `parent`).
GameObject* RopePiece(const std::string& name, Transform* parent, const Vector3& a, const Vector3& b,
                      const Color& color) {
    GameObject* g = GameObject::Create(name, parent);
    const Vector3 d = b - a;
    g->transform()->SetLocalPosition((a + b) * 0.5f);
    // The mesh is one unit tall along y, so it is turned from up onto d and stretched by the
    // length of d. The cord from z = -11 to 11 gets its centre at z = 0 and a y scale of 22. The
    // points must differ, since a zero d gives no direction to turn to.
    g->transform()->SetLocalRotation(Quat::FromToRotation(Vec3::up, d));
    g->transform()->SetLocalScale({1, glm::length(d), 1});
    g->AddComponent<MeshFilter>()->mesh = Mesh::CreateCylinder(0.045f, 1, 10);
    g->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(color));
    return g;
}

/// One platform: a solid block whose top is at y = 0, its painted top, and the "Ground" volume above it
/// that a member's feet leave when the member is dragged over the edge.
void BuildPlatform(const std::string& name, float zNear, float zFar, const ArenaDef& a) {
    const float zMid = (zNear + zFar) / 2;
    const float length = std::abs(zFar - zNear);
    GameObject* block = SceneBuild::Box(name, nullptr, {0, -a.platformDepth / 2, zMid},
                                        {a.platformWidth, a.platformDepth, length}, a.platformSideColor);
    block->AddComponent<BoxCollider>();
    SceneBuild::Box(name + "_Top", nullptr, {0, -0.04f, zMid}, {a.platformWidth + 0.1f, 0.1f, length + 0.1f},
                    a.platformColor);
    GameObject* ground = GameObject::Create(name + "_Ground");
    ground->SetTag("Ground");
    ground->transform()->SetPosition({0, 1, zMid});
    auto* volume = ground->AddComponent<BoxCollider>();
    volume->SetSize({a.platformWidth, 2, length});
    volume->SetTrigger(true);
    ground->isStatic = true;
}

void BuildArena(const Game5Def& d) {
    const ArenaDef& a = d.arena;
    const float near = a.gapHalfWidth;
    const float far = a.gapHalfWidth + a.platformLength;
    BuildPlatform("PlatformPlayer", -near, -far, a);
    BuildPlatform("PlatformEnemy", near, far, a);
    GameObject* pit =
        SceneBuild::Box("PitFloor", nullptr, {0, -a.pitDepth - 0.5f, 0}, {80, 1, 120}, a.pitColor);
    pit->AddComponent<BoxCollider>();
    // The lines the rope's ribbon must be pulled over: the player's own (green) and the opponents' (red).
    SceneBuild::Box("WinLine", nullptr, {0, 0.02f, d.rope.winZ}, {a.platformWidth, 0.02f, 0.18f},
                    a.winLineColor);
    SceneBuild::Box("LoseLine", nullptr, {0, 0.02f, d.rope.loseZ}, {a.platformWidth, 0.02f, 0.18f},
                    a.loseLineColor);
}

Game5Character* BuildMember(const Game5Def& d, Transform* rope, Transform* outParent, bool playerTeam,
                            int index) {
    const TeamsDef& t = d.teams;
    HumanoidDef look = HumanoidDef::Default();
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = playerTeam ? t.playerTop : t.enemyTop;
    look.colors[static_cast<size_t>(HumanoidSlot::Trousers)] =
        playerTeam ? t.playerTrousers : t.enemyTrousers;
    HumanoidOptions options;
    options.name = (playerTeam ? "Player_" : "Enemy_") + std::to_string(index);
    options.number = playerTeam ? 100 + index * 37 : 200 + index * 41;
    GameObject* g = HumanoidBuilder::Build(look, options, rope);
    RagdollBuilder::Build(g);  // now, so a fall mid-play builds nothing
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    const float z = (t.firstZ + static_cast<float>(index) * t.spacing) * (playerTeam ? -1.0f : 1.0f);
    // Each team faces the gap; a member left of the rope (as it faces) pulls with the rope at its right.
    g->transform()->SetLocalPosition({playerTeam ? side * t.sideOffset : -side * t.sideOffset, 0, z});
    g->transform()->SetLocalEulerAngles({0, playerTeam ? 0.0f : 180.0f, 0});

    Game5Character* c = g->AddComponent<Game5Character>();
    // The feet: a small volume on an object of its own (few components to tell each physics step) whose
    // leaving the platform's "Ground" volume is the fall. It sits clear of the platform top (y = 0), so it
    // only ever meets the "Ground" volume.
    GameObject* feet = GameObject::Create("Feet", g->transform());
    feet->transform()->SetLocalPosition({0, 2 * kFeetSize, 0});
    auto* body = feet->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* volume = feet->AddComponent<BoxCollider>();
    volume->SetSize(Vector3(2 * kFeetSize));
    volume->SetTrigger(true);
    feet->AddComponent<FeetSensor>()->character = c;
    c->_isRightSide = side < 0;
    c->_losePushForce = d.sequence.losePushForce;
    c->_outParent = outParent;
    if (playerTeam && index == kPlayerIndex) {
        g->SetTag("Player");
        SkinKit::DressPlayer(g->GetComponent<Humanoid>());
        PlayerMarker::Add(g);
    }
    return c;
}

// `model` is the transform that slides and carries the teams. `main` and `broken` are two looks
// beneath it, so swapping them leaves the members alone and shows the break wherever the rope has
// got to.
struct Rope {
    Transform* model = nullptr;
    GameObject* main = nullptr;
    GameObject* broken = nullptr;
};

Rope BuildRope(const Game5Def& d) {
    const TeamsDef& t = d.teams;
    Rope out;
    GameObject* root = GameObject::Create("Rope");
    out.model = root->transform();
    const float y = t.ropeHeight;
    const float half = t.ropeHalfLength;

    out.main = GameObject::Create("MainRope", out.model);
    RopePiece("Cord", out.main->transform(), {0, y, -half}, {0, y, half}, t.ropeColor);
    // The ribbon at the rope's middle: what the lines are judged against.
    SceneBuild::Box("Ribbon", out.main->transform(), {0, y - 0.3f, 0}, {0.1f, 0.6f, 0.3f}, t.ribbonColor,
                    false, false);

    // Two slack ends hanging from the teams' hands.
    out.broken = GameObject::Create("BreakRope", out.model);
    for (float s : {-1.0f, 1.0f}) {
        const std::string name = s < 0 ? "PlayerEnd" : "EnemyEnd";
        RopePiece(name, out.broken->transform(), {0, y, s * half}, {0, y, s * (t.firstZ - 0.4f)},
                  t.ropeColor);
        RopePiece(name + "_Tail", out.broken->transform(), {0, y, s * (t.firstZ - 0.4f)},
                  {0.2f * s, 0.05f, s * (t.firstZ - 1.3f)}, t.ropeColor);
    }
    SceneBuild::Box("Ribbon", out.broken->transform(), {0.2f, 0.1f, -(t.firstZ - 1.3f)},
                    {0.07f, 0.16f, 0.44f}, t.ribbonColor, false, false);
    out.broken->SetActive(false);
    return out;
}

CameraControl* BuildCamera(const Game5Def& d, Transform* rope) {
    const CameraDef& c = d.camera;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(c.homePosition);
    camObj->transform()->LookAt(c.homeLookAt);
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = c.fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = d.arena.skyColor;
    CameraControl* control = camObj->AddComponent<CameraControl>();
    control->_posFollow = rope;
    control->_speedFollow = c.speedFollow;

    // The camera's first child is the win effect, in front of the lens.
    GameObject* confetti = GameObject::Instantiate(EffectPrefab::Particles("WinConfetti", {"confetti"}, true),
                                                   camObj->transform());
    if (confetti) {
        confetti->transform()->SetLocalPosition({0, 2.5f, 6});
        confetti->SetActive(false);
    }

    GameObject* play = GameObject::Create("CamPlay");
    play->transform()->SetPosition(c.position);
    play->transform()->LookAt(c.lookAt);
    control->_posCamPlay = play->transform();
    GameObject* win = GameObject::Create("CamWin");
    win->transform()->SetPosition(c.winPosition);
    win->transform()->LookAt(c.winLookAt);
    GameObject* lose = GameObject::Create("CamLose");
    lose->transform()->SetPosition(c.losePosition);
    lose->transform()->LookAt(c.loseLookAt);
    control->_posCamWin = win->transform();
    control->_posCamLose = lose->transform();
    control->_winLookAt = c.winLookAt;
    control->_loseLookAt = c.loseLookAt;
    return control;
}

/// The power bar: a dark track, the green zone between the two arrows, and the needle.
UIPowerBar2* BuildPowerBar(Transform* parent, const Game5Def& d) {
    const Vector2 size{860, 84};
    RectTransform* bar = UiKit::MakeAt("PowerBar", parent, {0.5f, 0.17f}, size);
    UiKit::MakeImage(UiKit::MakeBox("Track", bar->transform(), {0, 0}, {1, 1}), {0.08f, 0.08f, 0.12f, 0.85f});
    const Vector2 zone = d.power.zone;
    UiKit::MakeImage(UiKit::MakeBox("Zone", bar->transform(), {zone.x, 0.08f}, {zone.y, 0.92f}),
                     {0.22f, 0.82f, 0.36f, 0.95f});

    auto arrow = [&](const char* name, float fraction) {
        RectTransform* a = UiKit::MakeAt(name, bar->transform(), {0.5f, 0.5f}, {70, 70});
        // The offset is measured from the bar's centre: 0.40 gives -86 and 0.70 gives 172 on a bar
        // 860 wide. UIPowerBar2 reads the zone back from these offsets, (-86 + 430) / 860 = 0.40,
        // so the arrows are the source of the rule and not just decoration. Moving one changes the
        // zone that is played, while the green image stays where it is.
        a->SetAnchoredPosition({(fraction - 0.5f) * size.x, size.y * 0.5f + 34});
        UiKit::MakeText(a, "\u25BC", 56, Color::White());
        return a;
    };

    Slider* slider = bar->gameObject()->AddComponent<Slider>();
    // The slider only displays the power; touches must not drag the needle.
    slider->interactable = false;
    slider->transition = SelectableTransition::None;
    RectTransform* fill = UiKit::MakeBox("Fill", bar->transform(), {0, 0}, {0, 1});
    UiKit::MakeImage(fill, {1, 1, 1, 0.18f});
    RectTransform* needle = UiKit::MakeBox("Needle", bar->transform(), {0, 0}, {0, 1});
    // The anchors span the bar's height, so the second value is added to it: the needle is 18 wide
    // and 84 + 36 = 120 tall.
    needle->sizeDelta = {18, 36};
    UiKit::MakeImage(needle, {1.0f, 0.86f, 0.22f, 1});
    slider->fillRect = fill;
    slider->handleRect = needle;

    UIPowerBar2* power = bar->gameObject()->AddComponent<UIPowerBar2>();
    power->_slider = slider;
    power->_leftArrow = arrow("ZoneArrowLeft", zone.x);
    power->_rightArrow = arrow("ZoneArrowRight", zone.y);
    power->needleSeconds = d.power.needleSeconds;
    return power;
}

Game5::PanelInGame* BuildPlayPanel(Transform* root, const Game5Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game5::PanelInGame>();

    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.5f, 0.93f}, {380, 150});
    UiKit::MakeBacking(clockBack);
    panel->_tmpTimeCounter =
        UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()), "45:00", 100, Color::White());
    // Above the bar on the right: the player's team fills the lower left of the shot.
    UiKit::MakeHint("Hint", play->transform(), {0.36f, 0.225f}, {0.96f, 0.275f},
                    "TAP TO KEEP THE NEEDLE IN THE GREEN", 30);

    // The warning sits behind the bar: a red glow round it and a shout above it.
    RectTransform* warning = UiKit::MakeAt("Warning", play->transform(), {0.5f, 0.17f}, {900, 124});
    UiKit::MakeImage(warning, {0.95f, 0.12f, 0.12f, 0.75f});
    RectTransform* shout = UiKit::MakeAt("Shout", warning->transform(), {0.5f, 0}, {900, 80});
    shout->SetAnchoredPosition({0, -60});
    UiKit::MakeText(shout, "OUT OF THE ZONE!", 52, {1, 0.35f, 0.3f, 1});
    warning->gameObject()->SetActive(false);
    panel->_warningObject = warning->gameObject();

    panel->_uIPowerBar2 = BuildPowerBar(play->transform(), d);
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kBoosterName, "\u2605", "POWER",
                                                          {390, 700}, BoosterButtonDef::Load(), MorePower)
        ->increaseValue = d.boosterIncreaseValue;
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game5Def& d = Game5Def::Current();
    Game5Control* control = SceneBuild::BeginLevel<Game5Control>("Game5Control");
    GameObject* controlObj = control->gameObject();
    control->_totalTime = d.totalTime;
    control->_reviveExtraSeconds = d.reviveExtraSeconds;
    control->_winBreakDelay = d.sequence.winBreakDelay;
    control->_loseBreakDelay = d.sequence.loseBreakDelay;
    control->_resultDelay = d.sequence.resultDelay;
    control->_cameraMoveSeconds = d.camera.moveSeconds;

    BuildArena(d);
    const Rope rope = BuildRope(d);
    control->_mainRope = rope.main;
    control->_breakRope = rope.broken;
    // Every member may fall and be moved under the control object: its room for them is made now.
    controlObj->transform()->ReserveChildren(controlObj->transform()->childCount() + 2 * d.teams.count);
    for (int i = 0; i < d.teams.count; ++i) {
        control->_playerTeams.push_back(BuildMember(d, rope.model, controlObj->transform(), true, i));
        control->_enemyTeams.push_back(BuildMember(d, rope.model, controlObj->transform(), false, i));
    }
    control->_cameraControl = BuildCamera(d, rope.model);

    PlayerControl* player = GameObject::Create("PlayerControl")->AddComponent<PlayerControl>();
    player->_speedUpPower = d.power.speedUpPower;
    player->_speedDownPower = d.power.speedDownPower;
    player->_speedMoveDrag = d.rope.speedMoveDrag;
    player->_ropeModel = rope.model;
    player->_loseZ = d.rope.loseZ;
    player->_winZ = d.rope.winZ;
    player->_reviveUpPowerFactor = d.rope.reviveUpPowerFactor;
    player->_revivePullFactor = d.rope.revivePullFactor;
    player->_revivePullSeconds = d.rope.revivePullSeconds;
    player->_warningHapticInterval = d.power.warningHapticInterval;
    control->_playerControl = player;

    Canvas* canvas = UiKit::MakeCanvas("Game5Canvas", 10);
    Game5::PanelInGame* panel = BuildPlayPanel(canvas->transform(), d);
    player->_panel = panel;
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.title = "TUG OF WAR";
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, "\u2605", "POWER", {0, 0},
                                                         BoosterButtonDef::Load(), kBoosterName, MorePower,
                                                         true)
            ->increaseValue = d.boosterIncreaseValue;
    ReviveKit::AddReviveOffer(canvas->transform());
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game5Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game5
