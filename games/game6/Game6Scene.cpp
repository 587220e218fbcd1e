// The run-and-slap game's scene: a straight track with candies, thorns and bars, the checkpoint and the
// duel spot beyond it, the runner, the opponent waiting there, the following camera and the screens.
#include "games/game6/Game6Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game6/CameraControl.h"
#include "games/game6/DetectorAnimationEvent.h"
#include "games/game6/EnemyControl.h"
#include "games/game6/Game6Autopilot.h"
#include "games/game6/Game6Control.h"
#include "games/game6/Game6Def.h"
#include "games/game6/PanelInGame.h"
#include "games/game6/PlayerControl.h"
#include "ui/home/HomeKit.h"

#include <string>

namespace Game6 {

namespace {

// Builds the level in code from the tuning in Game6Def and wires its parts together. BuildScene
// makes the controller first, then the track, the fight spots, the two figures, the camera and the
// screens, and gives the controller the pointers through which it later runs the game. The order
// matters where one part needs another: the player takes the fight spot's transform, and the
// camera is placed from the player's position. Register ties the builder and the autopilot to the
// level.
constexpr const char* kBoosterName = "AddMoreHp";
constexpr const char* kStartBoosterName = "AddMoreHpStart";

void BuildTrack(const Game6Def& d) {
    const RunDef& r = d.run;
    const LookDef& l = d.look;
    // The ground runs 10 m past the waiting opponent: 74 + 10 = 84 at the defaults. The track box
    // is then 94 m long around z 37, from -10 to 84, so there is floor behind z 0 too.
    const float length = d.fight.enemyStart.z + 10;
    SceneBuild::Box("Track", nullptr, {0, -0.25f, length / 2 - 5}, {r.trackWidth, 0.5f, length + 10},
                    l.trackColor);
    // Its top is at -0.35, below the track's top at 0, so the two surfaces don't flicker against
    // each other. At the defaults it reaches 20 m further behind and 30 m further ahead.
    SceneBuild::Box("Grass", nullptr, {0, -0.6f, length / 2}, {80, 0.5f, length + 60}, l.sideColor);
    // Low kerbs keep the runner's body on the track.
    for (float side : {-1.0f, 1.0f}) {
        // The inner faces lie on the track's edges: 2.5 + 0.15 is the centre of a 0.3 m wide kerb
        // on a 5 m track. The default clampX of 2.2 plus the runner's 0.3 m capsule radius comes
        // to exactly that edge.
        GameObject* kerb =
            SceneBuild::Box("Kerb", nullptr, {side * (r.trackWidth / 2 + 0.15f), 0.3f, length / 2 - 5},
                            {0.3f, 0.6f, length + 10}, l.sideColor);
        kerb->AddComponent<BoxCollider>();
    }
    const auto candy = Material::Create(l.candyColor);
    const auto thorns = Material::Create(l.thornsColor);
    const auto bar = Material::Create(l.barColor);
    for (const ItemDef& item : r.items) {
        const auto type = static_cast<TypeItemCollect>(item.type);
        GameObject* g = nullptr;
        if (type == TypeItemCollect::Candy) {
            g = SceneBuild::Primitive("Candy", nullptr, PrimitiveType::Sphere, {item.x, 0.6f, item.z},
                                      Vector3(0.5f), candy, true, false);
        } else if (type == TypeItemCollect::Thorns) {
            g = SceneBuild::Primitive("Thorns", nullptr, PrimitiveType::Cone, {item.x, 0.3f, item.z},
                                      {0.9f, 0.6f, 0.9f}, thorns, true, false);
        } else {
            // Whatever is not candy or thorns gets this shape; a new kind without a branch of its
            // own would look like a bar and yet be a trigger.
            g = SceneBuild::Box("StopBar", nullptr, {item.x, 0.5f, item.z}, {1.4f, 1.0f, 0.3f}, bar, true,
                                true);
        }
        g->SetTag("Player_Collect");
        g->AddComponent<PlayerCollect>()->_typeItem = item.type;
        auto* col = g->AddComponent<BoxCollider>();
        col->SetSize(Vector3(1));
        // Candy and thorns are triggers the runner passes through; the bar stays solid, so hitting
        // it is a real collision.
        col->SetTrigger(type != TypeItemCollect::StopBar);
    }
    GameObject* check = GameObject::Create("CheckPoint");
    check->SetTag("Check_Point");
    check->transform()->SetPosition({0, 1, r.checkpointZ});
    auto* volume = check->AddComponent<BoxCollider>();
    // As wide as the track, so steering can't miss it; centred at height 1 it spans 0 to 2, and at
    // the default distance z 61.75 to 62.25.
    volume->SetSize({r.trackWidth, 2, 0.5f});
    volume->SetTrigger(true);
    check->isStatic = true;
    SceneBuild::Box("CheckLine", nullptr, {0, 0.01f, r.checkpointZ}, {r.trackWidth, 0.02f, 0.4f},
                    l.checkpointColor);
}

PlayerControl* BuildPlayer(const Game6Def& d, Transform* spot) {
    GameObject* g = SceneBuild::PlayerFigure(d.look.playerTop);
    PlayerMarker::Add(g);
    RagdollBuilder::Build(g);  // now, so the fall builds nothing mid-play
    auto* body = g->AddComponent<Rigidbody>();
    // With no gravity and Y frozen the runner keeps its height without resting on a floor
    // collider, and frozen rotation keeps bumps from tipping it.
    body->SetUseGravity(false);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* capsule = g->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.7f);
    // A height of 1.7 around 0.9 spans 0.05 to 1.75, which leaves the capsule just clear of the
    // ground.
    capsule->SetCenter({0, 0.9f, 0});
    DetectorAnimationEvent* events = g->AddComponent<DetectorAnimationEvent>();
    PlayerMovement* move = g->AddComponent<PlayerMovement>();
    move->_speedMoveZ = d.run.speedMoveZ;
    move->_speedMoveX = d.run.speedMoveX;
    move->_clampX = d.run.clampX;
    move->_body = body;
    PlayerFighting* fight = g->AddComponent<PlayerFighting>();
    fight->_damage = d.fight.playerDamage;
    fight->_posPlayerFight = spot;
    fight->_detectorAnimEvent = events;
    fight->_animator = g->GetComponent<Animator>();
    fight->_walkSeconds = d.fight.walkSeconds;
    fight->_slapLandSeconds = d.fight.slapLandSeconds;
    PlayerControl* p = g->AddComponent<PlayerControl>();
    p->_startHP = d.run.startHP;
    p->_speedHPDown = d.run.speedHPDown;
    // Keep the order of TypeItemCollect's values: candy 0, thorns 1, bar 2.
    p->_configItems = {d.run.candy, d.run.thorns, d.run.stopBar};
    p->_knockBack = d.run.knockBack;
    p->_knockSeconds = d.run.knockSeconds;
    p->_reviveHP = d.reviveHP;
    p->_fxBlood = SceneBuild::BloodSplash("Player");
    p->_ragdollControl = g->GetComponent<RagdollControl>();
    p->_animator = g->GetComponent<Animator>();
    p->_playerMovement = move;
    p->_playerFighting = fight;
    p->_body = body;
    return p;
}

EnemyControl* BuildEnemy(const Game6Def& d) {
    HumanoidDef look = HumanoidDef::Default();
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = d.look.enemyTop;
    HumanoidOptions options;
    options.name = "Opponent";
    GameObject* g = HumanoidBuilder::Build(look, options);
    g->transform()->SetPosition(d.fight.enemyStart);
    // Turned to face back along the track, toward the approaching runner.
    g->transform()->SetEulerAngles({0, 180, 0});
    RagdollBuilder::Build(g);
    EnemyControl* e = g->AddComponent<EnemyControl>();
    e->_interval = d.fight.enemyInterval;
    e->_currentHP = d.fight.enemyHP;
    e->_damage = d.fight.enemyDamage;
    e->_runSeconds = d.fight.enemyRunSeconds;
    e->_slapLandSeconds = d.fight.slapLandSeconds;
    e->_fxBlood = SceneBuild::BloodSplash("Opponent");
    e->_animator = g->GetComponent<Animator>();
    e->_ragdollControl = g->GetComponent<RagdollControl>();
    e->_detectorAnimEvent = g->AddComponent<DetectorAnimationEvent>();
    return e;
}

CameraControl* BuildCamera(const Game6Def& d, Transform* target) {
    const Vector3 at = target->position();
    Camera* cam = SceneBuild::MainCamera(at + d.camera.offset, at + d.camera.lookOffset, d.camera.fieldOfView,
                                         d.look.skyColor);
    CameraControl* c = cam->gameObject()->AddComponent<CameraControl>();
    c->_target = target;
    c->_speedFollow = d.camera.speedFollow;
    c->_offset = d.camera.offset;
    // Read while the camera still stands at the follow pose; after the move to the home shot it
    // would hold the wrong angle. The default follow view drops 3.2 m over 9.5 m, about 19 degrees
    // down, against about 31 for the home shot.
    c->_followRotation = cam->transform()->rotation();
    // The camera waits on the home shot until play starts.
    cam->transform()->SetPosition(at + d.camera.homeOffset);
    cam->transform()->LookAt(at + d.camera.homeLookOffset);
    // An empty object that holds the duel pose: CameraControl blends to its position and rotation.
    // At the defaults it looks from the side at z 66.5, about midway between the player at 66 and
    // the opponent at 67.1.
    GameObject* pose = GameObject::Create("CamFight");
    pose->transform()->SetPosition(d.camera.fightPosition);
    pose->transform()->LookAt(d.camera.fightLookAt);
    c->_posCamFight = pose->transform();
    return c;
}

UIHPBar* BuildBar(const std::string& name, Transform* parent, Vector2 min, Vector2 max) {
    RectTransform* box = UiKit::MakeBox(name, parent, min, max);
    UiKit::MakeBacking(box);
    // Inset by 2% at the sides and 15% above and below, which leaves a rim of the backing around
    // the fill.
    RectTransform* fillRect = UiKit::MakeBox("Fill", box->transform(), {0.02f, 0.15f}, {0.98f, 0.85f});
    Image* fill = UiKit::MakeImage(fillRect, {0, 1, 0, 1});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    UIHPBar* bar = box->gameObject()->AddComponent<UIHPBar>();
    bar->_fill = fill;
    return bar;
}

void MoreHp(float hp) {
    // Looks the player up at the moment of use, so the button holds no pointer to it, and without
    // a player nothing happens.
    if (PlayerControl* p = PlayerControl::I()) p->AddMoreHp(hp);
}

Game6::PanelInGame* BuildPlayPanel(Transform* root, const Game6Def& d, Game6Control* control) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game6::PanelInGame>();
    panel->_playerHPBar = BuildBar("PlayerHP", play->transform(), {0.04f, 0.90f}, {0.47f, 0.94f});
    panel->_enemyHPBar = BuildBar("EnemyHP", play->transform(), {0.53f, 0.90f}, {0.96f, 0.94f});
    UiKit::MakeHint("YouLabel", play->transform(), {0.04f, 0.94f}, {0.47f, 0.975f}, "YOU", 40);
    panel->_tmpEnemyName =
        UiKit::MakeHint("EnemyName", play->transform(), {0.53f, 0.94f}, {0.96f, 0.975f}, "No.0", 40);
    // The opponent starts at full health, so its bar is set once here; after that
    // EnemyControl::TakeDamage updates it.
    panel->_enemyHPBar->UpdateUI(d.fight.enemyHP);

    RectTransform* warning = UiKit::MakeBox("Warning", play->transform(), {0.2f, 0.82f}, {0.8f, 0.87f});
    UiKit::MakeImage(warning, {0.9f, 0.15f, 0.15f, 0.85f});
    UiKit::MakeText(UiKit::MakePanel("Label", warning->transform()), "LOW HEALTH!", 52, Color::White())
        ->raycastTarget = false;
    warning->gameObject()->SetActive(false);
    panel->_warning = warning->gameObject();

    // Both hints sit above the bottom advertisement strip (the native banner is 100 dp tall).
    panel->_tutRun =
        UiKit::MakeHint("RunHint", play->transform(), {0.05f, 0.12f}, {0.95f, 0.18f}, d.runHint, 36)
            ->transform()
            ->parent()
            ->gameObject();
    // Keeps the parent of the returned text, so the switch covers the whole hint. Game6Autopilot
    // looks for the names RunHint and FightHint to tell the run from the duel, so both names have
    // to stay in step with it.
    GameObject* tut =
        UiKit::MakeHint("FightHint", play->transform(), {0.2f, 0.12f}, {0.8f, 0.18f}, d.fightHint, 60)
            ->transform()
            ->parent()
            ->gameObject();
    tut->SetActive(false);
    panel->_tutFight = tut;

    // Holds the in-game native panel once the ad formats provide one; until then it draws nothing.
    GameObject* native = GameObject::Create("NativeAdsContainer", play->transform());
    native->SetActive(false);
    control->_nativeAdsContainer = native;

    // Copied by value, since the callback runs after this function has returned.
    const float hp = d.boosterHP;
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kBoosterName, "+HP", "HEALTH",
                                                      {390, 470}, BoosterButtonDef::Load(),
                                                      [hp] { MoreHp(hp); });
    // Hidden while the home screen is up; Game6Control::OnActive brings it in.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game6Def& d = Game6Def::Current();
    Game6Control* control = SceneBuild::BeginLevel<Game6Control>("Game6Control");
    control->_cameraDelay = d.fight.cameraDelay;
    control->_fightMoveSeconds = d.camera.fightMoveSeconds;
    control->_fightTurnSeconds = d.camera.fightTurnSeconds;
    control->_homeBlendSeconds = d.camera.homeBlendSeconds;
    control->_sequence = d.sequence;
    BuildTrack(d);

    GameObject* spot = GameObject::Create("PlayerFightSpot");
    // At the defaults 4 m beyond the checkpoint at 62, which the player walks before the duel.
    spot->transform()->SetPosition(d.fight.playerSpot);
    GameObject* enemyPoint = GameObject::Create("EnemyFightPoint");
    enemyPoint->transform()->SetPosition(d.fight.enemyFightPoint);
    control->_enemyFightPoint = enemyPoint->transform();

    PlayerControl* player = BuildPlayer(d, spot->transform());
    control->_playerControl = player;
    control->_enemyControl = BuildEnemy(d);
    control->_cameraControl = BuildCamera(d, player->transform());

    Canvas* canvas = UiKit::MakeCanvas("Game6Canvas", 10);
    Game6::PanelInGame* panel = BuildPlayPanel(canvas->transform(), d, control);
    // Game6Control::OnInit casts this pointer to set MyPanelInGame, so it has to be in place
    // before that runs.
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.title = "RUN AND SLAP";
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    if (start.boosterContainer) {
        const float hp = d.boosterHP;
        BoosterKit::AddPreGameBooster<ActionBooster>(
            start.boosterContainer, "+HP", "HEALTH", {0, 0}, BoosterButtonDef::Load(), kStartBoosterName,
            [hp] {
                // Sets the starting health where the in-game booster adds to it: 0.5 in place of
                // 0.25 at the defaults.
                if (PlayerControl* p = PlayerControl::I()) p->SetHpStart(hp);
            },
            true);
    }
    ReviveKit::AddReviveOffer(canvas->transform());
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game6Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game6
