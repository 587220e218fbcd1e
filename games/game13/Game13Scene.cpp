// The crowd runner's scene: a walled road with gaps over a harmful floor, runners waiting along it, saws,
// spinning bars, jump pads and guards, the castle with its defenders at the end, the camera and screens.
#include "games/game13/Game13Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "games/common/Feedback.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game13/Crowd.h"
#include "games/game13/FinalRoad.h"
#include "games/game13/Game13Autopilot.h"
#include "games/game13/Game13Controller.h"
#include "games/game13/Game13Def.h"
#include "games/game13/Road.h"
#include "games/game13/RunCamera.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"

#include <string>
#include <utility>

namespace Game13 {

namespace {

/// The member boosters, before the level (it starts play) and once during it.
constexpr const char* kBoosterName = "AddMoreMembers";
/// Blood bursts shown in turn: more than ever fall within one burst's life.
constexpr int kBloods = 8;

// Both member boosters end up here, the one on the home screen and the one in the play panel. The
// members are spawned first, so the two fight calls after it run with the newcomers already
// requested. Without a manager nothing happens.
void MoreMembers(int amount) {
    MembersManager* m = MembersManager::I();
    if (!m) return;
    m->SpawnMembersAround(amount);
    if (m->FakeFightMembers()) m->StartFakeFight();
    const Game13Controller* c = Game13Controller::I();
    if (c && c->IsInLastFight)
        if (FinalRoad* road = FinalRoad::I()) road->Fight(true);
}

// Builds one ground box and two side walls per road piece, then a single harmful floor under the
// whole stretch. The gaps are simply the z ranges that no piece covers.
void BuildRoad(const Game13Def& d, MembersManager* manager) {
    const LookDef& look = d.look;
    const float left = d.limitHorizontal.x;
    const float right = d.limitHorizontal.y;
    const float width = right - left;
    const float mid = (left + right) / 2;
    constexpr float kThickness = 0.5f;
    constexpr float kWall = 0.4f;
    // Both bounds start at 0, so the floor's range includes z = 0 even when the first piece begins
    // further on. With no pieces they stay 0 and the floor is just its margin of 8 units long.
    float minZ = 0;
    float maxZ = 0;
    for (size_t k = 0; k < d.road.size(); ++k) {
        const RoadPieceDef& r = d.road[k];
        const float length = r.toZ - r.fromZ;
        const float cz = (r.fromZ + r.toZ) / 2;
        minZ = std::min(minZ, r.fromZ);
        maxZ = std::max(maxZ, r.toZ);
        // The centre lies half a thickness down, at -0.25, which puts the top face at height 0.
        // The box is wider than the limits by both walls: limits of -3 and 3 give 6 + 2 x 0.4 =
        // 6.8.
        GameObject* g = SceneBuild::Box("Road_" + std::to_string(k), nullptr, {mid, -kThickness / 2, cz},
                                        {width + 2 * kWall, kThickness, length}, look.roadColor);
        // The members' probes look for colliders on kGroundLayer through their groundMask, so a
        // piece needs both the collider and the layer to count as ground.
        g->AddComponent<BoxCollider>();
        g->layer = kGroundLayer;
        // The wall's centre is moved out by half its width so that its inner face lies on the
        // limit: for -3 it stands at -3.2 and spans -3.4 to -3.
        SceneBuild::Box("WallLeft_" + std::to_string(k), nullptr, {left - kWall / 2, 0.3f, cz}, {kWall, 0.6f, length},
                        look.wallColor, true);
        SceneBuild::Box("WallRight_" + std::to_string(k), nullptr, {right + kWall / 2, 0.3f, cz},
                        {kWall, 0.6f, length}, look.wallColor, true);
    }
    // The floor under the gaps: a member who falls there dies.
    GameObject* floor = SceneBuild::Box("HarmfulFloor", nullptr, {mid, d.harmfulFloorY - 0.25f, (minZ + maxZ) / 2},
                                        {width + 8, 0.5f, maxZ - minZ + 8}, look.floorColor);
    floor->SetTag("Harmful");
    // Harmful::Touches compares the feet with this object's own height, so the object itself must
    // sit at harmfulFloorY. With -1.5, feet at -1.6 touch the floor and feet at exactly -1.5 do
    // not.
    floor->transform()->SetPosition({mid, d.harmfulFloorY, (minZ + maxZ) / 2});
    floor->transform()->SetLocalScale({width + 8, 0.1f, maxZ - minZ + 8});
    Harmful* h = floor->AddComponent<Harmful>();
    // This shape tests height alone and ignores x and z, so one object serves all the gaps, even
    // beyond the edges of the visible slab.
    h->shape = Harmful::Shape::Below;
    manager->harmful.push_back(h);
}

// Builds the saws, the turning bars and the jump pads. The parts that harm go into the manager's
// `harmful` list, next to the floor from BuildRoad, and the pads into `jumpAreas`.
void BuildHazards(const Game13Def& d, MembersManager* manager) {
    auto metal = Material::Create(d.look.hazardColor);
    for (size_t k = 0; k < d.saws.size(); ++k) {
        const SawDef& s = d.saws[k];
        GameObject* saw = GameObject::Create("Saw_" + std::to_string(k));
        saw->transform()->SetPosition(s.position);
        // The track the blade runs along.
        const Vector3 a = s.position + s.pointA;
        const Vector3 b = s.position + s.pointB;
        // The strip is centred between the two points, and 0.3 is added on both axes so that a saw
        // running straight along one of them still gets some width: points at x -2 and 2 give 4.3
        // by 0.3.
        SceneBuild::Box("Track", saw->transform(), (s.pointA + s.pointB) * 0.5f + Vector3{0, 0.02f, 0},
                        {std::abs(b.x - a.x) + 0.3f, 0.04f, std::abs(b.z - a.z) + 0.3f}, {0.2f, 0.2f, 0.22f, 1});
        GameObject* blade = SceneBuild::Primitive("Blade", saw->transform(), PrimitiveType::Cylinder,
                                                  s.pointA + Vector3{0, s.radius, 0},
                                                  {2 * s.radius, 0.08f, 2 * s.radius}, metal, true, false);
        // The cylinder's axis points up by default; a quarter turn about x stands the blade on its
        // edge.
        blade->transform()->SetEulerAngles({90, 0, 0});
        // The blade starts at point A, which is also the first target Saw::Start sets. The first
        // update therefore finds that target reached and heads for point B.
        blade->transform()->SetPosition(a + Vector3{0, s.radius, 0});
        blade->SetTag("Harmful");
        Saw* c = saw->AddComponent<Saw>();
        // The points are raised by the radius because Saw moves the blade's centre: with 0.6 the
        // centre stays 0.6 above the saw's position and the rim just reaches down to it.
        c->pointA = s.pointA + Vector3{0, s.radius, 0};
        c->pointB = s.pointB + Vector3{0, s.radius, 0};
        c->moveSpeed = s.moveSpeed;
        // Just the blade moves. The parent stays put, as the track hangs on it and Saw measures
        // both points from it.
        c->sawMoveable = blade->transform();
        // Touches reads the position of its own object, so the component belongs on the moving
        // blade and not on the resting parent. The shape stays at its default, Ball.
        Harmful* h = blade->AddComponent<Harmful>();
        h->radius = s.radius;
        manager->harmful.push_back(h);
    }
    for (size_t k = 0; k < d.spiners.size(); ++k) {
        const SpinerDef& s = d.spiners[k];
        GameObject* base = GameObject::Create("Spiner_" + std::to_string(k));
        base->transform()->SetPosition(s.pivot);
        SceneBuild::Primitive("Post", base->transform(), PrimitiveType::Cylinder, {0, 0.45f, 0},
                              {0.35f, 0.45f, 0.35f}, metal, true);
        // The pivot is an object of its own so that the bar can turn while the post stands still.
        GameObject* pivot = GameObject::Create("Pivot", base->transform());
        pivot->transform()->SetPosition(s.pivot);
        // The bar is centred half its length ahead of the pivot, so it reaches from the pivot to
        // the tip: a length of 2.2 puts the centre at 1.1. Harmful::Shape::Bar measures the same
        // stretch, from its object along forward.
        SceneBuild::Box("Bar", pivot->transform(), {0, 0.6f, s.length / 2},
                        {0.25f, 0.25f, s.length}, d.look.floorColor, true, false);
        pivot->SetTag("Harmful");
        Spiner* c = base->AddComponent<Spiner>();
        c->pivot = pivot->transform();
        c->isClockwise = s.isClockwise;
        c->rotateSpeed = s.rotateSpeed;
        // It sits on the turning pivot, whose forward vector follows the visible bar. The radius
        // of 0.15 is slightly more than half the bar's width of 0.25, and the length must match
        // the box above.
        Harmful* h = pivot->AddComponent<Harmful>();
        h->shape = Harmful::Shape::Bar;
        h->radius = 0.15f;
        h->length = s.length;
        manager->harmful.push_back(h);
    }
    for (size_t k = 0; k < d.jumpAreas.size(); ++k) {
        const JumpAreaDef& j = d.jumpAreas[k];
        GameObject* pad = SceneBuild::Box("JumpArea_" + std::to_string(k), nullptr, j.centre, j.size,
                                          d.look.padColor);
        JumpArea* c = pad->AddComponent<JumpArea>();
        c->force = j.force;
        // The definition gives full extents while JumpArea::Contains compares distances from the
        // centre, hence the half: {6, 0.2, 1.2} becomes {3, 0.1, 0.6}.
        c->half = j.size * 0.5f;
        manager->jumpAreas.push_back(c);
    }
}

/// A figure standing at `position` facing `yaw`, its look from `def`.
GameObject* Figure(const std::string& name, const HumanoidDef& def, const Vector3& position, float yaw,
                   Transform* parent = nullptr) {
    HumanoidOptions options;
    options.name = name;
    GameObject* g = HumanoidBuilder::Build(def, options, parent);
    // This is a world position, set after the figure is parented, so a parent's own offset does
    // not shift it.
    g->transform()->SetPosition(position);
    g->transform()->SetEulerAngles({0, yaw, 0});
    return g;
}

// Collected once while building, so that GreyOut can later swap the materials without searching
// the figure again.
std::vector<MeshRenderer*> PartsOf(GameObject* g) {
    return g->GetComponentsInChildren<MeshRenderer>(true);
}

// The first member, the waiting runners and the spares share this recipe; `waiting` changes
// nothing but the grey start. Yaw 0 faces along +z, the way the road runs.
Member* BuildMember(const std::string& name, const Vector3& position, const Game13Def& d, bool waiting) {
    GameObject* g = Figure(name, HumanoidDef::Default(), position, 0);
    g->SetTag("Player");
    Humanoid* figure = g->GetComponent<Humanoid>();
    CharacterSkin* skin = SkinKit::DressRandom(figure);
    // A runner waits grey and takes its colours when it joins.
    if (waiting) skin->SetGrayOnStart(true);
    // The fighting part and the member point at each other, so both components must exist before
    // the links are set. They also share the figure's one animator.
    auto* fighting = g->AddComponent<MemberFighting>();
    fighting->animator = g->GetComponent<Animator>();
    fighting->loop.period = d.finalRoad.fightAnimSeconds;
    auto* m = g->AddComponent<Member>();
    m->animator = fighting->animator;
    m->skin = skin;
    m->fightingCpt = fighting;
    fighting->member = m;
    m->radius = d.memberRadius;
    m->gravity = d.memberGravity;
    m->detectorRadius = d.detectorRadius;
    // With the default start of 0.3 above the feet and a length of 0.5, the probe reaches 0.2
    // below the feet.
    m->groundCenter = d.groundCenter;
    m->groundDetectDistance = d.groundDetectDistance;
    // The mask holds one bit per layer; layer 8 gives 1 << 8 = 256, so the probe ignores colliders
    // on other layers.
    m->groundMask = 1u << kGroundLayer;
    return m;
}

// Changes a copy of the default figure, so the members, who are built from the same default, keep
// their own colours. Guards and castle defenders both wear this look.
HumanoidDef EnemyLook(const Game13Def& d) {
    HumanoidDef def = HumanoidDef::Default();
    def.colors[static_cast<size_t>(HumanoidSlot::Top)] = d.look.enemyColor;
    def.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = {0.15f, 0.15f, 0.2f, 1};
    return def;
}

void BuildGuards(const Game13Def& d) {
    const HumanoidDef look = EnemyLook(d);
    for (size_t k = 0; k < d.guards.size(); ++k) {
        const GuardDef& gd = d.guards[k];
        GameObject* g = Figure("Guard_" + std::to_string(k), look, gd.position, gd.yaw);
        auto* guard = g->AddComponent<EnemyFightForward>();
        guard->animator = g->GetComponent<Animator>();
        guard->greyParts = PartsOf(g);
        guard->radius = d.guardRadius;
        guard->detectRadius = d.guardDetectRadius;
        // This is the whole width of the view. EnemyFightForward::Start halves it to either side,
        // so it has to be set before Start runs.
        guard->detectAngle = d.guardDetectAngle;
        guard->speedForward = d.guardSpeedForward;
    }
}

// An empty marker placed in world space although it has a parent: under a road object at z 90, a
// point at z 106 ends up with a local z of 16.
Transform* Point(const std::string& name, const Vector3& position, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(position);
    return g->transform();
}

// Sets up the final road with its anchors, the castle around the gate, and the hidden defenders.
// The castle's pieces are placed relative to the spawn point's z, while their x positions are
// fixed around 0.
void BuildCastle(const Game13Def& d) {
    const FinalRoadDef& f = d.finalRoad;
    GameObject* roadObj = GameObject::Create("FinalRoad");
    roadObj->transform()->SetPosition({0, 0, f.triggerZ});
    // The road's own component comes first: the anchors below are its children.
    FinalRoad* road = roadObj->AddComponent<FinalRoad>();
    road->triggerZ = f.triggerZ;
    road->radiusTeam = f.radiusTeam;
    road->totalEnemy = f.totalEnemy;
    road->intervalSpawn = f.intervalSpawn;
    road->y = f.y;
    road->clashInterval = f.clashInterval;
    road->anchorSeconds = f.anchorSeconds;
    road->spawnPoint = Point("SpawnPoint", f.spawnPoint, roadObj->transform());
    road->pointJanitors = Point("PointJanitors", f.pointJanitors, roadObj->transform());
    road->pointMembers = Point("PointMembers", f.pointMembers, roadObj->transform());
    road->line = Point("Line", f.line, roadObj->transform());

    const Vector3 gate = f.spawnPoint;
    const auto stone = Material::Create(d.look.castleColor);
    // Walls 3.2 wide and centred at 3.2 span 1.6 to 4.8 on either side, which leaves an opening of
    // 3.2 for the gate. The towers stand at 3.2 x 1.45 = 4.64 and overlap the outer ends of the
    // walls.
    for (float x : {-3.2f, 3.2f}) {
        SceneBuild::Box("CastleWall", nullptr, {x, 2, gate.z + 0.6f}, {3.2f, 4, 1.2f}, stone, true);
        SceneBuild::Box("CastleTower", nullptr, {x * 1.45f, 3, gate.z + 0.6f}, {1.6f, 6, 1.6f}, stone, true);
    }
    // The lintel spans heights 3.2 to 4: it rests on top of the 3.2 high leaves and ends level
    // with the walls.
    SceneBuild::Box("CastleLintel", nullptr, {0, 3.6f, gate.z + 0.6f}, {3.2f, 0.8f, 1.2f}, stone, true);
    SceneBuild::Box("CastleKeep", nullptr, {0, 3, gate.z + 4}, {10, 6, 6}, stone, true);
    // Two leaves hinged at their outer edges swing open on the animator's "open".
    GameObject* door = GameObject::Create("CastleGate");
    door->transform()->SetPosition({0, 0, gate.z + 0.5f});
    const auto wood = Material::Create(Color{0.45f, 0.28f, 0.15f, 1});
    for (const auto& [leafName, side] : {std::pair{"gate_L", -1.0f}, std::pair{"gate_R", 1.0f}}) {
        GameObject* leaf = GameObject::Create(leafName, door->transform());
        // The leaf object is the hinge, at x -1.6 or 1.6, and the panel is shifted back by 0.8
        // towards the middle. The closed left panel spans -1.6 to 0 and the right one 0 to 1.6,
        // and turning a leaf swings its panel about the outer edge.
        leaf->transform()->SetLocalPosition({1.6f * side, 0, 0});
        GameObject* panel = SceneBuild::Box("Leaf", leaf->transform(), {0, 0, 0}, {1.6f, 3.2f, 0.2f}, wood, false, false);
        panel->transform()->SetLocalPosition({-0.8f * side, 1.6f, 0});
    }
    Animator* gateAnimator = door->AddComponent<Animator>();
    // The road gets the animator only if its controller loads; otherwise castleAnimator is left as
    // it was.
    if (gateAnimator->LoadController("gate")) road->castleAnimator = gateAnimator;

    const HumanoidDef look = EnemyLook(d);
    road->janitorPool.reserve(static_cast<size_t>(f.totalEnemy));
    // The defenders are made at load, as many as totalEnemy, and wait inactive at the gate facing
    // the oncoming crowd. Their renderers are collected before they are switched off.
    for (int k = 0; k < f.totalEnemy; ++k) {
        GameObject* g = Figure("Janitor_" + std::to_string(k), look, gate, 180);
        auto* j = g->AddComponent<EnemyJanitor>();
        j->animator = g->GetComponent<Animator>();
        j->greyParts = PartsOf(g);
        j->moveSpeed = f.janitorSpeed;
        j->loop.period = f.fightAnimSeconds;
        g->SetActive(false);
        road->janitorPool.push_back(j);
    }
}

// Returns the panel and hands the joystick back through `stick`, because the caller has to give
// the two to different objects.
PanelInGame* BuildPlayPanel(Transform* root, const Game13Def& d, Joystick*& stick) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<PanelInGame>();
    UiKit::MakeHint("Hint", play->transform(), {0.2f, 0.87f}, {0.8f, 0.905f}, d.look.hint, 40);
    stick = Joystick::Create(play->transform(), {0, -560}, {1080, 800}, 300, true);
    // The callback captures this copied number, so it does not depend on the definition when the
    // button is pressed.
    const int amount = d.boosterAmount;
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kBoosterName, "+3", "MEMBERS",
                                                      {400, 830}, BoosterButtonDef::Load(),
                                                      [amount] { MoreMembers(amount); });
    // The panel starts hidden, since the level opens on the home screen.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

// The order matters: the manager comes before the road and hazards, which register themselves in
// its lists, and CenterPoint before the camera rig, which follows it. The joystick exists only
// once the play panel is built, so the steering gets it near the end.
void BuildScene(Scene&) {
    const Game13Def& d = Game13Def::Current();
    Game13Controller* control = SceneBuild::BeginLevel<Game13Controller>("Game13Controller");

    GameObject* managerObj = GameObject::Create("MembersManager");
    MembersManager* manager = managerObj->AddComponent<MembersManager>();
    manager->centerZone = d.centerZone;
    manager->reviveAmount = d.reviveAmount;
    // The crowd's centre is an object of its own and not a member, so the marker and the camera
    // can hold on to it while members come and go.
    manager->CenterPoint = GameObject::Create("CenterPoint")->transform();
    manager->CenterPoint->SetPosition(d.start);
    PlayerMarker::Add(manager->CenterPoint->gameObject());

    GameObject* steering = GameObject::Create("PlayerController");
    PlayerController* player = steering->AddComponent<PlayerController>();
    player->speedForward = d.speedForward;
    player->maxAngleRotate = d.maxAngleRotate;
    player->LimitHorizontal = d.limitHorizontal;
    player->reviveImmortalSeconds = d.reviveImmortalSeconds;

    for (int k = 0; k < kBloods; ++k)
        manager->bloods.push_back(SceneBuild::BloodSplash("Crowd_" + std::to_string(k)));
    BuildRoad(d, manager);
    BuildHazards(d, manager);
    BuildGuards(d);
    BuildCastle(d);

    manager->startMember = BuildMember("Member_Start", d.start, d, false);
    manager->startMember->skin->SetIsSkinPlayer(true);
    for (size_t k = 0; k < d.runners.size(); ++k)
        manager->RegistPrepareMembers(BuildMember("Runner_" + std::to_string(k), d.runners[k], d, true));
    // The spares are complete members, dressed and linked, but switched off, so adding one during
    // play needs no figure to be built.
    for (int k = 0; k < d.spawnPool; ++k) {
        Member* m = BuildMember("Spare_" + std::to_string(k), d.start, d, false);
        m->gameObject()->SetActive(false);
        manager->spawnPool.push_back(m);
    }

    // The camera opens in the rig's home pose: a start of {0, 0, 2} with an offset of {0, 7, -11}
    // puts it at {0, 7, -9}. Using the same offsets as the rig below avoids a jump when it takes
    // over.
    Camera* cam = SceneBuild::MainCamera(d.start + d.camera.homeOffset, d.start + d.camera.homeLookOffset,
                                         d.camera.fieldOfView, d.look.skyColor);
    RunCamera* rig = cam->gameObject()->AddComponent<RunCamera>();
    rig->target = manager->CenterPoint;
    rig->followOffset = d.camera.followOffset;
    rig->lookOffset = d.camera.lookOffset;
    rig->speedFollow = d.camera.speedFollow;
    rig->homeOffset = d.camera.homeOffset;
    rig->homeLookOffset = d.camera.homeLookOffset;
    rig->fightPosition = d.camera.fightPosition;
    rig->fightLookAt = d.camera.fightLookAt;
    rig->endPosition = d.camera.endPosition;
    rig->endLookAt = d.camera.endLookAt;
    control->_camera = cam;

    Canvas* canvas = UiKit::MakeCanvas("Game13Canvas", 10);
    Joystick* stick = nullptr;
    control->PanelInGame = BuildPlayPanel(canvas->transform(), d, stick);
    player->joystick = stick;

    HomeScreenDef home;
    home.title = d.look.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    const int amount = d.boosterAmount;
    // Without a container on the start screen the pre-game booster is left out, and the level is
    // built as usual.
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<ActionBooster>(start.boosterContainer, "+3", "MEMBERS", {0, 0},
                                                     BoosterButtonDef::Load(), kBoosterName,
                                                     [amount] { MoreMembers(amount); }, true);
    ReviveKit::AddReviveOffer(canvas->transform());
    // The revive: steering back on and five members where the crowd died.
    manager->reviveLink = Flow::OnReviveGranted([] {
        // Both objects are looked up when the revive is granted and not captured here, so the
        // callback holds no pointers into the scene and skips one that is gone.
        if (PlayerController* p = PlayerController::I()) p->OnRevive();
        if (MembersManager* m = MembersManager::I()) m->OnRevive();
    });
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game13Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game13
