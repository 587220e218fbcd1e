// The rooms game's scene: a round hall with a turning platform in its middle, 32 rooms round it with
// doors onto the hall, the player and the contestants standing on the platform, a camera above them.
#include "games/game15/Game15Scene.h"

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
#include "engine/core/RoutinePool.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/particles/ParticleTextures.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game15/Characters.h"
#include "games/game15/Game15Autopilot.h"
#include "games/game15/Game15Control.h"
#include "games/game15/Game15Def.h"
#include "games/game15/Rooms.h"
#include "games/game15/Views.h"
#include "ui/PanelBase.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <cmath>

namespace Game15 {

namespace {

constexpr const char* kBoosterName = "IncreaseSpeed";
/// Height (m) of a room's count label over the room's far wall.
constexpr float kLabelHeight = 0.5f;
/// What the head counts, the call and the win counter are written with.
constexpr std::string_view kCountGlyphs = "0123456789/";
/// Routine frames of each size the engine keeps ready before a scene adds its own.
constexpr int kRoutinesAtLoad = 128;

void SpeedUp(float factor) {
    if (PlayerController* p = PlayerController::I()) p->ActiveBoosterSpeed(factor - 1);
}

/// The rooms' counts kept on the screen over the rooms' far ends; part of the play HUD, they leave with it.
class RoomLabels : public Component {
public:
    struct Label {
        Vector3 at{0, 0, 0};
        RectTransform* rect = nullptr;
    };
    std::vector<Label> labels;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    const MiniGameControl* control = nullptr;

protected:
    void LateUpdate() override {
        if (!camera || !canvas) return;
        const Vector2 middle = canvas->size() * 0.5f;
        const bool hud = !control || !control->playHudWithdrawn();
        for (const Label& l : labels) {
            const Vector3 s = camera->WorldToScreenPoint(l.at);
            const bool shown = hud && s.z > 0;
            if (l.rect->gameObject()->activeSelf() != shown) l.rect->gameObject()->SetActive(shown);
            if (shown) l.rect->SetAnchoredPosition(canvas->ScreenToCanvas({s.x, s.y}) - middle);
        }
    }
};

Vector3 OnRing(float degrees, float radius) {
    const float a = degrees * Mathf::Deg2Rad;
    return {std::sin(a) * radius, 0, std::cos(a) * radius};
}

/// A static wall with a collider (the ragdolls fall against it; the mesh is baked round it).
void Wall(Transform* parent, const Vector3& centre, float yaw, const Vector3& size,
          const std::shared_ptr<Material>& m) {
    GameObject* w = SceneBuild::Box("Wall", parent, centre, size, m);
    w->transform()->SetEulerAngles({0, yaw, 0});
    w->AddComponent<BoxCollider>();
}

/// The looks of the hall's walls, the rooms' floors and the doors.
struct HallLooks {
    std::shared_ptr<Material> wall;
    std::shared_ptr<Material> roomFloor;
    std::shared_ptr<Material> door;
};

/// Room `i`: its walls, its floor, its door in the doorway (a navigation area of its own), its inside and
/// standing places, and its count label.
Room* BuildRoom(const Game15Def& d, int i, Transform* hall, const HallLooks& looks, RoomLabels* labels) {
    const HallDef& h = d.hall;
    const float outer = h.hallRadius + h.roomDepth;
    const float half = kRoomStep / 2;
    const float t = h.wallThickness;
    const float y = h.wallHeight / 2;
    const float front = 2 * h.hallRadius * std::sin(half * Mathf::Deg2Rad);
    const float side = std::max(0.05f, (front - h.doorWidth) / 2);
    const float yaw = static_cast<float>(i) * kRoomStep;
    // Between this room and the next, and the far wall.
    Wall(hall, OnRing(yaw + half, h.hallRadius + h.roomDepth / 2) + Vector3{0, y, 0}, yaw + half,
         {t, h.wallHeight, h.roomDepth + t}, looks.wall);
    const float far = 2 * outer * std::sin(half * Mathf::Deg2Rad) + t;
    Wall(hall, OnRing(yaw, outer) + Vector3{0, y, 0}, yaw, {far, h.wallHeight, t}, looks.wall);

    GameObject* g = GameObject::Create("Room_" + std::to_string(i), hall);
    Transform* rt = g->transform();
    rt->SetPosition(OnRing(yaw, h.hallRadius + h.roomDepth / 2));
    rt->SetEulerAngles({0, yaw, 0});
    // The front wall on both sides of the doorway.
    for (float sign : {-1.0f, 1.0f}) {
        GameObject* w = SceneBuild::Box("Wall", rt, {sign * (h.doorWidth + side) / 2, y, -h.roomDepth / 2},
                                        {side + 0.02f, h.wallHeight, t}, looks.wall);
        w->AddComponent<BoxCollider>();
    }
    SceneBuild::Box("RoomFloor", rt, {0, 0.005f, 0.1f}, {front * 0.9f, 0.01f, h.roomDepth - 0.4f},
                    looks.roomFloor, false, false);
    Room* room = g->AddComponent<Room>();
    room->index = i;
    room->freeSlotBots = h.roomSlots;
    room->freeSlotBots.reserve(h.roomSlots.size());
    room->busySlotBots.reserve(h.roomSlots.size());
    room->characters.reserve(static_cast<size_t>(d.actors.contestants + 1));
    room->innerRadius = h.hallRadius + t / 2 + 0.05f;
    room->outerRadius = outer - t / 2;
    room->halfAngle = half - std::atan(t / 2 / h.hallRadius) * Mathf::Rad2Deg;

    GameObject* doorObj = GameObject::Create("Door", rt);
    doorObj->transform()->SetLocalPosition({0, 0, -h.roomDepth / 2});
    Door* door = doorObj->AddComponent<Door>();
    door->doorArea = h.doorArea;
    door->shutY = y;
    door->openY = -y - 0.1f;
    door->panel = SceneBuild::Box("DoorPanel", doorObj->transform(), {0, y, 0},
                                  {h.doorWidth, h.wallHeight, t * 0.8f}, looks.door, false, false)
                      ->transform();
    auto* volume = doorObj->AddComponent<NavMeshModifierVolume>();
    volume->size = {h.doorWidth + 0.4f, 2, t + 1.0f};
    volume->area = h.doorArea;
    room->door = door;
    // The bodies shot in the room are attached to it.
    rt->ReserveChildren(rt->childCount() + d.actors.contestants + 1);

    RectTransform* label =
        UiKit::MakeAt("RoomCount_" + std::to_string(i), labels->canvas->transform(), {0.5f, 0.5f}, {160, 80});
    room->amountText = UiKit::MakeText(label, "", 56, Color::White());
    room->amountText->outlineColor = {0, 0, 0, 0.8f};
    room->amountText->outlineWidth = 3;
    labels->labels.push_back({OnRing(yaw, outer + 0.4f) + Vector3{0, kLabelHeight, 0}, label});
    return room;
}

void BuildHall(const Game15Def& d, Transform* hall, RoomManager* manager, RoomLabels* labels) {
    const HallDef& h = d.hall;
    const SceneDef& s = d.scene;
    const float outer = h.hallRadius + h.roomDepth;
    GameObject* floor =
        SceneBuild::Primitive("Floor", hall, PrimitiveType::Cylinder, {0, -0.1f, 0},
                              {2 * outer + 2, 0.2f, 2 * outer + 2}, Material::Create(s.floorColor));
    floor->layer = kGroundLayer;
    floor->AddComponent<BoxCollider>();
    const HallLooks looks{Material::Create(s.wallColor), Material::Create(s.roomFloorColor),
                          Material::Create(s.doorColor)};
    manager->rooms.reserve(kRoomCount);
    for (int i = 0; i < kRoomCount; ++i)
        manager->rooms.push_back(BuildRoom(d, i, hall, looks, labels));
    manager->specialRoomCount = d.rounds.specialRoomCount;
    manager->shotsPerFrame = d.rounds.shotsPerFrame;
    manager->specialRooms.reserve(kRoomCount);
    manager->botCountInSpecialRooms.reserve(kRoomCount);
}

RoomRotation* BuildPlatform(const Game15Def& d, Transform* hall) {
    const SceneDef& s = d.scene;
    const float r = d.hall.platformRadius;
    GameObject* root = GameObject::Create("RoomRotation", hall);
    RoomRotation* rotation = root->AddComponent<RoomRotation>();
    SceneBuild::Primitive("Platform", root->transform(), PrimitiveType::Cylinder, {0, 0.01f, 0},
                          {2 * r, 0.02f, 2 * r}, Material::Create(s.platformColor), false, false);
    // The pointer: a stripe from the middle to the rim, toward the room the platform stops at.
    SceneBuild::Box("Pointer", root->transform(), {0, 0.025f, r / 2}, {0.5f, 0.02f, r},
                    Material::Create(s.pointerColor), false, false);
    return rotation;
}

CharacterMovement* AddBody(GameObject* g, float speed, const ActorsDef& a) {
    // No standing body or capsule: the agents keep the crowd apart, the rooms count by position, and
    // thirty capsules rubbing in a crowd would cost the physics step more than all the rest.
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->speed = speed;
    agent->radius = a.agentRadius;
    agent->angularSpeed = 720;
    agent->acceleration = 30;
    agent->stoppingDistance = 0.1f;
    CharacterMovement* m = g->AddComponent<CharacterMovement>();
    m->agent = agent;
    m->animator = g->GetComponent<Animator>();
    m->coll = g->GetComponent<Collider>();
    m->rb = g->GetComponent<Rigidbody>();
    m->body = g->transform();
    // Built now, so a death mid-play builds nothing.
    m->ragdollControl = RagdollBuilder::Build(g);
    m->bloodPS = SceneBuild::BloodSplash(g->name);
    return m;
}

PlayerController* BuildPlayer(const Game15Def& d, Transform* hall, RoomManager* rooms) {
    const ActorsDef& a = d.actors;
    GameObject* g = SceneBuild::PlayerFigure(d.scene.playerTop);
    PlayerMarker::Add(g);
    g->transform()->SetPosition(a.startPos);
    PlayerController* p = g->AddComponent<PlayerController>();
    p->characterMovement = AddBody(g, a.playerSpeed, a);
    p->characterMovement->agent->updateRotation = false;
    p->rotationSpeed = a.rotationSpeed;
    p->startPos = a.startPos;
    p->hall = hall;
    rooms->occupants.push_back({g->transform(), p, p->characterMovement, true, -1});
    return p;
}

/// Start places: rings round the middle, clear of the player's own place.
std::vector<Vector3> StartPlaces(const ActorsDef& a) {
    std::vector<Vector3> places;
    for (float r = a.firstRing; static_cast<int>(places.size()) < a.contestants; r += a.ringSpacing) {
        const int n = std::max(1, static_cast<int>(2 * Mathf::PI * r * a.perMetre));
        for (int k = 0; k < n && static_cast<int>(places.size()) < a.contestants; ++k) {
            const float deg = (static_cast<float>(k) + 0.5f * static_cast<float>(places.size() % 2)) *
                              360.0f / static_cast<float>(n);
            places.push_back(a.startPos + OnRing(deg, r));
        }
    }
    return places;
}

void BuildContestants(const Game15Def& d, BotManager* bots, RoomManager* rooms) {
    const ActorsDef& a = d.actors;
    bots->roomManager = rooms;
    bots->innerRadiusPos = a.innerRadiusPos;
    bots->outerRadiusPos = a.outerRadiusPos;
    bots->freeSlotBots = StartPlaces(a);
    const size_t n = static_cast<size_t>(a.contestants);
    bots->freeSlotBots.reserve(n);
    bots->busySlotBots.reserve(n);
    bots->bots.reserve(n);
    bots->aliveBots.reserve(n);
    bots->botInRooms.reserve(n);
    bots->botOutRooms.reserve(n);
    bots->roomsForBot.reserve(kRoomCount * d.hall.roomSlots.size() + n);
    rooms->occupants.reserve(n + 1);
    // Every body may be sentenced twice in one judging (a wanderer in a wrong room).
    rooms->ReserveShots(2 * (n + 1));
    for (int k = 0; k < a.contestants; ++k) {
        HumanoidOptions options;
        options.name = "Contestant_" + std::to_string(k);
        options.number = k + 2;
        GameObject* g = HumanoidBuilder::Build(options);
        g->SetTag("Bot");
        SkinKit::DressRandom(g->GetComponent<Humanoid>());
        g->transform()->SetPosition(bots->freeSlotBots[static_cast<size_t>(k) % bots->freeSlotBots.size()]);
        Bot* b = g->AddComponent<Bot>();
        b->characterMovement = AddBody(g, a.botSpeed, a);
        b->botRandomMove = g->AddComponent<BotRandomMove>();
        b->botRandomMove->characterMovement = b->characterMovement;
        b->botRandomMove->moveRadius = a.moveRadius;
        b->botRandomMove->idleTime = a.idleTime;
        bots->bots.push_back(b);
        rooms->occupants.push_back({g->transform(), b, b->characterMovement, false, -1});
    }
}

CameraController* BuildCamera(const Game15Def& d, Transform* player) {
    const SceneDef& s = d.scene;
    Camera* cam = SceneBuild::MainCamera(s.camStart, {0, 0, 0}, s.fieldOfView, s.skyColor);
    CameraController* c = cam->gameObject()->AddComponent<CameraController>();
    c->camera = cam;
    c->follow = player;
    c->camPos[0] = s.camStart;
    c->camPos[1] = s.camPlay;
    c->camPos[2] = s.camRoom;
    c->blendTime = s.blendTime;
    return c;
}

void BuildScreens(const Game15Def& d, Game15Control* control, PlayerController* player) {
    const SceneDef& s = d.scene;
    Canvas* canvas = UiKit::MakeCanvas("Game15Canvas", 10);
    Transform* root = canvas->transform();
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    control->PanelInGame = play->gameObject()->AddComponent<PanelBase>();

    // Along the top: the rounds won on the left, the countdown in the middle, the call under it.
    RectTransform* winsBack = UiKit::MakeAt("WinsBack", play->transform(), {0.13f, 0.93f}, {200, 110});
    UiKit::MakeBacking(winsBack);
    WinsInARowView* wins = play->gameObject()->AddComponent<WinsInARowView>();
    wins->winText =
        UiKit::MakeText(UiKit::MakePanel("WinsText", winsBack->transform()), "0/3", 64, Color::White());
    wins->box = winsBack->gameObject();
    control->winsInARowView = wins;

    RectTransform* clockBack = UiKit::MakeAt("CountdownBack", play->transform(), {0.5f, 0.93f}, {300, 120});
    UiKit::MakeBacking(clockBack);
    CountdownView* countdown = play->gameObject()->AddComponent<CountdownView>();
    countdown->timeText = UiKit::MakeText(UiKit::MakePanel("CountdownText", clockBack->transform()), "00:10",
                                          80, Color::White());
    countdown->box = clockBack->gameObject();
    control->countdownView = countdown;

    RectTransform* callBack = UiKit::MakeAt("CallBack", play->transform(), {0.87f, 0.93f}, {150, 150});
    UiKit::MakeImage(callBack, s.doorColor, true);
    NumberRequirementView* call = play->gameObject()->AddComponent<NumberRequirementView>();
    call->numberText =
        UiKit::MakeText(UiKit::MakePanel("CallNumber", callBack->transform()), "4", 100, Color::White());
    call->box = callBack->gameObject();
    call->callText = s.callText;
    call->tutText =
        UiKit::MakeHint("CallText", play->transform(), {0.05f, 0.31f}, {0.95f, 0.36f}, s.callText + "4", 60);
    control->numberRequirementView = call;
    call->Hide();
    call->ShowTut(-1);
    countdown->Hide();
    wins->Hide();

    Text* pass = UiKit::MakeHint("PassText", play->transform(), {0.3f, 0.6f}, {0.7f, 0.68f}, s.passText, 90,
                                 s.pointerColor);
    control->passText =
        pass->transform()->parent() ? pass->transform()->parent()->gameObject() : pass->gameObject();
    control->passText->SetActive(false);

    player->joystick = Joystick::Create(play->transform(), {0, -560}, {1080, 800}, 300, true);
    Text* tut =
        UiKit::MakeHint("TutorialText", play->transform(), {0.2f, 0.24f}, {0.8f, 0.29f}, s.tutText, 48);
    player->tut = tut->transform()->parent() ? tut->transform()->parent()->gameObject() : tut->gameObject();
    player->boosterSpeedInGame =
        BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(
            play->transform(), kBoosterName, "\u00BB", "SPEED", {390, 560}, BoosterButtonDef::Load(), SpeedUp)
            ->gameObject();
    if (auto* b = player->boosterSpeedInGame->GetComponent<MultiplierBoosterIngame>())
        b->increaseValue = d.actors.increaseValue;
    player->SetActive(false);
    play->gameObject()->SetActive(false);

    HomeScreenDef home;
    home.title = s.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(root, home);
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, "\u00BB", "SPEED", {0, 0},
                                                         BoosterButtonDef::Load(), kBoosterName, SpeedUp,
                                                         false)
            ->increaseValue = d.actors.increaseValue;
    ReviveKit::AddReviveOffer(root);

    // The black flash over everything, catching touches only while it shows.
    Canvas* top = UiKit::MakeCanvas("Game15Flash", 40);
    RectTransform* cover = UiKit::MakePanel("BlackFlash", top->transform());
    Image* image = UiKit::MakeImage(cover, {0, 0, 0, 0});
    BlackFlash* flash = top->gameObject()->AddComponent<BlackFlash>();
    flash->image = image;
    flash->time = s.blackFlashTime;
    cover->gameObject()->SetActive(false);
    control->blackFlash = flash;

    // Every glyph and every image's quads the play screen and the flash will show, made now (the pass
    // text, its backing and the flash first show well into play).
    for (Canvas* c : {canvas, top})
        for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>(true))
            g->Mesh();
    UiKit::WarmGlyphs(countdown->timeText, UiKit::kClockGlyphs);
    UiKit::WarmGlyphs(wins->winText, kCountGlyphs);
    UiKit::WarmGlyphs(call->numberText, kCountGlyphs);
}

}  // namespace

void BuildScene(Scene&) {
    const Game15Def& d = Game15Def::Current();
    Game15Control* control = SceneBuild::BeginLevel<Game15Control>("Game15Control");
    control->mingles = d.rounds.mingles;
    control->speed = d.rounds.speed;
    control->runTime = d.rounds.runTime;
    control->reviveSpeedUp = d.actors.increaseValue;

    GameObject* hallObj = GameObject::Create("Hall");
    RoomManager* rooms = hallObj->AddComponent<RoomManager>();
    // The room counts under the play screen's controls.
    Canvas* countCanvas = UiKit::MakeCanvas("Game15RoomCounts", 5);
    RoomLabels* labels = countCanvas->gameObject()->AddComponent<RoomLabels>();
    labels->canvas = countCanvas;
    labels->control = control;
    labels->labels.reserve(kRoomCount);
    BuildHall(d, hallObj->transform(), rooms, labels);
    rooms->roomRotation = BuildPlatform(d, hallObj->transform());

    PlayerController* player = BuildPlayer(d, hallObj->transform(), rooms);
    BotManager* bots = hallObj->AddComponent<BotManager>();
    bots->hall = hallObj->transform();
    // The bodies shot in the hall are attached to it.
    hallObj->transform()->ReserveChildren(hallObj->transform()->childCount() + d.actors.contestants + 1);
    BuildContestants(d, bots, rooms);

    control->roomManager = rooms;
    control->playerController = player;
    control->botManager = bots;
    control->cameraController = BuildCamera(d, player->transform());
    labels->camera = control->cameraController->camera;
    if (!rooms->rooms.empty()) UiKit::WarmGlyphs(rooms->rooms.front()->amountText, kCountGlyphs);
    LightController* light = hallObj->AddComponent<LightController>();
    if (GameObject* sun = GameObject::Find("Sun")) light->lightSource = sun->GetComponent<Light>();
    light->grayColor = d.scene.grayColor;
    light->redColor = d.scene.redColor;
    light->duration = d.scene.lightDuration;
    control->lightController = light;
    BuildScreens(d, control, player);
    // Every figure's blood may start at once when a whole round is shot: routine frames for each.
    const int figures = d.actors.contestants + 1;
    for (size_t bytes : {64u, 128u, 256u, 512u, 1024u})
        RoutinePool::Reserve(bytes, kRoutinesAtLoad + 2 * figures);
    // The blood's particle texture, made now rather than at the first shot.
    ParticleTextures::SoftDisc();
    // The mesh is baked once the scene has loaded, with the agents waiting on it.
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game15Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game15
