// The escape scene: a walled compound with the player at one end and the van at the other, staff members
// standing about, guards on their patrol loops with their cones, electric strips and their buttons.
#include "games/game12/Game12Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "gameplay/effects/RagdollControl.h"
#include "games/common/FieldOfView.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game12/CameraFollow.h"
#include "games/game12/EnemyStateMachine.h"
#include "games/game12/FinishPoint.h"
#include "games/game12/Game12Autopilot.h"
#include "games/game12/Game12Controller.h"
#include "games/game12/Game12Def.h"
#include "games/game12/Hazards.h"
#include "games/game12/Members.h"
#include "games/game12/PanelInGame.h"
#include "games/game12/PlayerController.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"

#include <string>

namespace Game12 {

namespace {

// Builds the level in one pass from Game12Def::Current(): objects are created, components added
// and their pointers wired here, while play itself runs in those components. BuildScene fixes the
// order. The play panel comes before the player, which needs its joystick; the player comes before
// the staff, which need the StaffManager on its object; the van comes before the camera, which
// looks up the FinishPoint for its win view. The in-game and pre-game boosters share kBoosterName
// and MoreSpeed.
constexpr const char* kBoosterName = "IncreaseSpeed";
/// Height of a standing figure's capsule centre above its feet.
constexpr float kBodyCentre = 0.95f;

/// Both speed boosters: the player is faster now, and every later recruit by the same fraction.
void MoreSpeed(float factor) {
    // The factor is a multiplier and SpeedUp takes the gain alone: 1.15 becomes 0.15. Either
    // singleton may be absent, in which case its half is skipped.
    if (PlayerController* p = PlayerController::I()) p->SpeedUp(factor - 1);
    // Stored, not applied: AddStaff reads it when somebody joins, so members already in the group
    // keep their speed. A second call replaces the value instead of adding to it.
    if (StaffManager* m = StaffManager::I()) m->PercentSpeedBoost = factor - 1;
}

// `centre` is the middle of the box, so a wall standing on the ground needs y at half its height.
void Wall(const std::string& name, const Vector3& centre, const Vector3& size, const Color& color) {
    GameObject* g = SceneBuild::Box(name, nullptr, centre, size, color, true);
    g->AddComponent<BoxCollider>();
    // The guards' cones are built with a mask of this layer alone, so a box without it would block
    // bodies but not the drawn cone.
    g->layer = kWallLayer;
}

// The inner faces of the four outer walls lie exactly on x = -halfWidth and halfWidth, z = 0 and
// length, so authored positions can use the full range. The wall thickness is added outwards.
void BuildCompound(const Game12Def& d) {
    const float w = d.halfWidth;
    const float l = d.length;
    const float h = d.wallHeight;
    constexpr float kThick = 0.6f;
    // Centred at -0.05 with a thickness of 0.1, so the walking surface is y = 0, the height the
    // other builders count from. It reaches 2 units past the sides and 4 past the ends, which puts
    // it under the outer walls too.
    GameObject* ground =
        SceneBuild::Box("Ground", nullptr, {0, -0.05f, l / 2}, {2 * w + 4, 0.1f, l + 8}, d.colors.ground);
    ground->AddComponent<BoxCollider>();
    // Its top lies at -0.02, just under the ground's top at 0; at the same height the two surfaces
    // would flicker where they overlap. It is scenery and gets no collider here.
    SceneBuild::Box("Outside", nullptr, {0, -0.07f, l / 2}, {8 * w, 0.1f, 3 * l}, d.colors.ground, false,
                    false);
    // With halfWidth 6 the centre is at x = 6.3 and the inner face at 6. The two extra thicknesses
    // of length, 41.2 for a length of 40, close the corners, so the south and north walls need
    // only span the inner width.
    Wall("WallEast", {w + kThick / 2, h / 2, l / 2}, {kThick, h, l + 2 * kThick}, d.colors.wall);
    Wall("WallWest", {-w - kThick / 2, h / 2, l / 2}, {kThick, h, l + 2 * kThick}, d.colors.wall);
    Wall("WallSouth", {0, h / 2, -kThick / 2}, {2 * w, h, kThick}, d.colors.wall);
    Wall("WallNorth", {0, h / 2, l + kThick / 2}, {2 * w, h, kThick}, d.colors.wall);
    for (size_t k = 0; k < d.walls.size(); ++k) {
        const WallDef& wd = d.walls[k];
        // The authored centre.y is not used: a wall is always stood on the ground from its own
        // height.
        Wall("Wall_" + std::to_string(k), {wd.centre.x, wd.size.y / 2, wd.centre.z}, wd.size, d.colors.wall);
    }
}

// Makes only the dressed-up skeleton at its place. Physics body, ragdoll and scripts are left to
// the caller, because members and guards differ in them.
GameObject* Figure(const std::string& name, int number, const Vector3& position, float yaw) {
    HumanoidOptions options;
    options.name = name;
    options.number = number;
    GameObject* g = HumanoidBuilder::Build(options);
    g->transform()->SetPosition(position);
    g->transform()->SetEulerAngles({0, yaw, 0});
    return g;
}

/// A member's body: pushed by physics, tagged as a member (the hazards and the guards look for them).
void MemberFigure(GameObject* g, MemberBody*& body, StaffDetector*& detector, const Game12Def& d) {
    g->SetTag("Player");
    // Must come before the callers look up Rigidbody and Collider on the figure: this call
    // supplies them.
    SceneBuild::PersonBody(g, false, kBodyCentre);
    // Built now, so a fall mid-play builds nothing.
    RagdollBuilder::Build(g);
    // The body does not yet know whose it is. BuildStaff fills StaffCpt; for the player it stays
    // null, and MemberBody then passes fights and hits to the PlayerController.
    body = g->AddComponent<MemberBody>();
    detector = g->AddComponent<StaffDetector>();
    detector->radius = d.detectRadius;
}

// The player's object also carries the StaffManager, so the group has one owner and one centre.
// The joystick must exist already.
PlayerController* BuildPlayer(const Game12Def& d, Joystick* joystick) {
    GameObject* g = Figure("Player", d.playerNumber, d.playerStart, 0);
    MemberBody* body = nullptr;
    StaffDetector* detector = nullptr;
    MemberFigure(g, body, detector, d);
    body->IsMainPlayer = true;
    auto* p = g->AddComponent<PlayerController>();
    p->joystick = joystick;
    p->rigid = g->GetComponent<Rigidbody>();
    p->colBody = g->GetComponent<Collider>();
    p->animator = g->GetComponent<Animator>();
    p->ragdollControl = g->GetComponent<RagdollControl>();
    p->characterSkin = SkinKit::DressPlayer(g->GetComponent<Humanoid>());
    p->Detector = detector;
    p->memberBody = body;
    p->moveSpeed = d.playerMoveSpeed;
    p->radius = d.memberRadius;
    p->fightSpeed = d.fightSpeed;
    p->deathPush = d.deathPush;
    p->immortalSeconds = d.immortalSeconds;
    // It sits on the player's object because MoveMyStaffs takes its own transform as the point the
    // group gathers round.
    auto* manager = g->AddComponent<StaffManager>();
    manager->playerController = p;
    manager->rigid = p->rigid;
    // Room for the whole staff up front, so recruiting in mid-play does not reallocate the lists.
    manager->Reserve(d.staffs.size());
    // Without a manager the detector returns at once and nobody could be recruited.
    detector->manager = manager;
    PlayerMarker::Add(g);
    return p;
}

// Numbers start at 2, which leaves 1 for the player's default: staff 0 wears 2, staff 1 wears 3.
// The yaw of 180 turns them to -z, towards the end where the player starts by default.
void BuildStaff(const Game12Def& d, size_t k, StaffManager* manager) {
    const Vector3& at = d.staffs[k];
    GameObject* g = Figure("Staff_" + std::to_string(k), static_cast<int>(k) + 2, at, 180);
    MemberBody* body = nullptr;
    StaffDetector* detector = nullptr;
    MemberFigure(g, body, detector, d);
    auto* s = g->AddComponent<Staff>();
    // The link goes both ways: hazards and guards reach the Staff through its body, and the
    // manager reaches the body through the Staff when it edits the member list.
    body->StaffCpt = s;
    s->MemberCpt = body;
    s->Detector = detector;
    // Has to be set before Staff::Start runs, which registers with this manager; an unregistered
    // staff member is not in the list the detectors search.
    s->manager = manager;
    // A recruit's detector reports to the same manager, so once active it can bring in others the
    // player has not come near.
    detector->manager = manager;
    s->rigid = g->GetComponent<Rigidbody>();
    s->bodyCollider = g->GetComponent<Collider>();
    // Waiting staff stand in the way of nobody until they join.
    if (s->bodyCollider) s->bodyCollider->SetTrigger(true);
    s->_animator = g->GetComponent<Animator>();
    s->ragdollControl = g->GetComponent<RagdollControl>();
    s->characterSkin = SkinKit::DressRandom(g->GetComponent<Humanoid>());
    // Gray marks somebody not yet recruited; AddStaff restores the colours on joining.
    if (s->characterSkin) s->characterSkin->SetGrayOnStart(true);
    s->moveSpeed = d.staffMoveSpeed;
    s->radius = d.memberRadius;
    s->fightSpeed = d.fightSpeed;
    s->deathPush = d.deathPush;
}

// A guard gets neither the member tag nor a PersonBody, unlike the player and staff, so lookups by
// that tag do not pick it up.
void BuildGuard(const Game12Def& d, size_t k) {
    const GuardDef& gd = d.guards[k];
    GameObject* g = Figure("Guard_" + std::to_string(k), -1, gd.position, gd.yaw);
    RagdollBuilder::Build(g);
    auto* guard = g->AddComponent<EnemyStateMachine>();
    guard->animator = g->GetComponent<Animator>();
    guard->ragdollControl = g->GetComponent<RagdollControl>();
    guard->enemySkin = SkinKit::DressRandom(g->GetComponent<Humanoid>());
    guard->detectRadius = gd.detectRadius;
    guard->detectAngle = gd.detectAngle;
    guard->radius = gd.radius;
    guard->fightSpeed = d.fightSpeed;
    guard->strikeDelay = d.strikeDelay;
    guard->deathPush = d.deathPush;
    guard->configStatesLoop = gd.loop;
    // The drawn cone is what the guard checks.
    ViewConeDef cone = d.viewCone;
    // Angle and radius come from this guard and overwrite the shared defaults; resolution, height
    // and colour stay common. Changing only one side would make the cone show a different area
    // from the one checked.
    cone.angle = gd.detectAngle;
    cone.radius = gd.detectRadius;
    guard->visionCone = ViewCone::Build(g->transform(), cone, 0, 1u << kWallLayer);
}

// The controller sits on a holder that stays on, while only the strip below it is switched. The
// button is a separate object for the same reason: it must still be there when the strip is off.
void BuildHazard(const Game12Def& d, size_t k) {
    const HazardDef& hd = d.hazards[k];
    const std::string n = std::to_string(k);
    GameObject* holder = GameObject::Create("Hazard_" + n);
    auto* control = holder->AddComponent<ElectricController>();
    // Raised by half its height to rest on the ground; the authored centre.y is not used.
    GameObject* strip = SceneBuild::Box("Electric_" + n, holder->transform(),
                                        {hd.centre.x, hd.size.y / 2, hd.centre.z}, hd.size, d.colors.hazard, false,
                                        false);
    auto* electric = strip->AddComponent<Electric>();
    // Electric measures from the centre, so the full size is halved: 4 by 1 gives 2 and 0.5. The
    // second component is the z extent.
    electric->halfSize = {hd.size.x / 2, hd.size.z / 2};
    control->electric = strip;
    // A hazard may start off, in which case its button turns it on.
    strip->SetActive(hd.active);

    GameObject* button = GameObject::Create("Button_" + n);
    button->transform()->SetPosition({hd.button.x, 0, hd.button.z});
    // The scale takes a diameter: a radius of 0.6 gives 1.2, so the disc drawn matches the circle
    // ElectricButton tests.
    GameObject* top = SceneBuild::Primitive("Top", button->transform(), PrimitiveType::Cylinder, {0, 0.05f, 0},
                                            {hd.buttonRadius * 2, 0.05f, hd.buttonRadius * 2},
                                            Material::Create(d.colors.button), false, false);
    auto* press = button->AddComponent<ElectricButton>();
    press->controller = control;
    press->radius = hd.buttonRadius;
    press->top = top;
    press->pressedColor = d.colors.buttonPressed;
}

// The root stays at the origin, so the authored world positions serve unchanged for its children.
void BuildVan(const Game12Def& d) {
    const VanDef& v = d.van;
    GameObject* root = GameObject::Create("Van");
    auto* van = root->AddComponent<FinishPoint>();
    GameObject* body = SceneBuild::Box("VanBody", root->transform(), {v.position.x, v.size.y / 2, v.position.z},
                                       v.size, v.color, true, false);
    body->AddComponent<BoxCollider>();
    // On the wall layer the van cuts off the guards' cones as a wall does.
    body->layer = kWallLayer;
    // Measured in fractions of the body, whose scale it inherits: with a width of 3 the door is
    // 1.35 wide. At z = -0.51 it sits just in front of the face at -0.5, or it would be hidden
    // inside.
    SceneBuild::Box("VanDoor", body->transform(), {0, -0.1f, -0.51f}, {0.45f, 0.75f, 0.02f},
                    Color{0.2f, 0.2f, 0.25f, 1}, false, false);
    van->vansBody = body->transform();
    auto point = [root](const char* name, const Vector3& at) {
        GameObject* g = GameObject::Create(name, root->transform());
        g->transform()->SetPosition(at);
        return g->transform();
    };
    van->point1 = point("Door", v.door);
    van->point2 = point("Inside", v.inside);
    van->zoneCentre = v.zoneCentre;
    van->zoneHalf = v.zoneHalf;
    van->timeMoveMember = v.timeMoveMember;
    van->timeJumpMember = v.timeJumpMember;
    van->intervalMember = v.intervalMember;
    GameObject* cam = GameObject::Create("WinCam", root->transform());
    // Taken as a world position. It is set before LookAt, since the direction to the target
    // depends on where the object stands.
    cam->transform()->SetPosition(v.winCamPosition);
    cam->transform()->LookAt(v.winCamLookAt);
    cam->SetActive(false);
    van->winCam = cam;
    // Holds the in-game native panel once that format exists; empty, it draws nothing.
    GameObject* ads = GameObject::Create("NativeAdsContainer", root->transform());
    ads->transform()->SetPosition({v.position.x, v.size.y + 0.8f, v.position.z});
    ads->SetActive(false);
    van->_nativeAdsContainer = ads;
}

// Built hidden and returned with its pointers filled, so the player can be given the joystick
// before the panel is ever shown.
PanelInGame* BuildPlayPanel(Transform* root, const Game12Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<PanelInGame>();
    RectTransform* board = UiKit::MakeAt("CountDownBoard", play->transform(), {0.5f, 0.94f}, {300, 170});
    UiKit::MakeBacking(board);
    panel->tmpCountDown = UiKit::MakeText(UiKit::MakePanel("CountDown", board->transform()), "45", 110,
                                          Color::White());
    board->gameObject()->SetActive(false);
    Text* hint = UiKit::MakeHint("Hint", play->transform(), {0.15f, 0.8f}, {0.85f, 0.84f}, d.hint, 40);
    // When the text sits in a holder, the holder is what gets switched, so that anything drawn
    // around the text goes with it.
    panel->tutObject = hint->transform()->parent() ? hint->transform()->parent()->gameObject() : hint->gameObject();
    panel->joystick = Joystick::Create(play->transform(), {0, -560}, {1080, 800}, 300, true);
    // The gain is set on the booster that the call returns, so it comes from the definition and
    // equals that of the pre-game booster.
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kBoosterName, ">>", "SPEED",
                                                          {400, 830}, BoosterButtonDef::Load(), MoreSpeed)
        ->increaseValue = d.boosterPercent;
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game12Def& d = Game12Def::Current();
    Game12Controller* control = SceneBuild::BeginLevel<Game12Controller>("GameController");
    control->currentTime = d.countdown;
    control->reviveSeconds = d.reviveSeconds;
    BuildCompound(d);

    Canvas* canvas = UiKit::MakeCanvas("Game12Canvas", 10);
    PanelInGame* panel = BuildPlayPanel(canvas->transform(), d);
    control->PanelInGame = panel;

    PlayerController* player = BuildPlayer(d, panel->joystick);
    // BuildPlayer added it to the same object; BuildStaff hands it to each staff member.
    StaffManager* manager = player->GetComponent<StaffManager>();
    for (size_t k = 0; k < d.staffs.size(); ++k)
        BuildStaff(d, k, manager);
    for (size_t k = 0; k < d.guards.size(); ++k)
        BuildGuard(d, k);
    for (size_t k = 0; k < d.hazards.size(); ++k)
        BuildHazard(d, k);
    BuildVan(d);

    const Vector3 start = d.playerStart;
    // Opens on the home view: start (0, 0, 2) plus the default offset (1, 14, -9) puts the camera
    // at (1, 14, -7), looking at the player.
    Camera* cam = SceneBuild::MainCamera(start + d.camera.homeOffset, start, d.camera.fieldOfView, d.colors.sky);
    // The win effect is taken to be the camera's first child; without children fxWin is left as it
    // was.
    if (cam->transform()->childCount() > 0) control->fxWin = cam->transform()->GetChild(0)->gameObject();
    auto* follow = cam->gameObject()->AddComponent<CameraFollow>();
    follow->target = player->transform();
    follow->offset = d.camera.followOffset;
    follow->homeOffset = d.camera.homeOffset;
    control->cameraFollow = follow;
    follow->speed = d.camera.followSpeed;
    // Works only after BuildVan, which creates the FinishPoint and fills its winCam; with none
    // found the follower gets null.
    follow->winCam = FindObjectOfType<FinishPoint>() ? FindObjectOfType<FinishPoint>()->winCam : nullptr;

    HomeScreenDef home;
    home.title = d.title;
    home.controller = control;
    HomeScreen startScreen = HomeKit::BuildStartScreen(canvas->transform(), home);
    // The booster starts the level as well.
    if (startScreen.boosterContainer)
        BoosterKit::AddPreGameBooster<MultiplierBooster>(startScreen.boosterContainer, ">>", "SPEED", {0, 0},
                                                         BoosterButtonDef::Load(), kBoosterName, MoreSpeed, true)
            ->increaseValue = d.boosterPercent;
    ReviveKit::AddReviveOffer(canvas->transform());
}

void Register(Engine& engine) {
    // Passes BuildScene as a function, so the definition is read when the scene is built, not at
    // registration.
    SceneBuild::RegisterLevel<Game12Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game12
