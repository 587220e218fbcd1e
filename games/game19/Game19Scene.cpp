// The key-and-knife scene: a spin room with the gumball machine, a walled maze with holes and a door, the
// player, the bot hunters and survivors on their navigation agents, the keys, the camera and the screens.
#include "games/game19/Game19Scene.h"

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
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/HomeBoosterRow.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game19/Characters.h"
#include "games/game19/Game19Autopilot.h"
#include "games/game19/Game19Control.h"
#include "games/game19/Game19Def.h"
#include "ui/PanelBase.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <string>

namespace Game19 {

namespace {

// Assembles the level from the current tuning and leaves running it to the components it creates.
// BuildScene makes the control first, then has the helpers build the maze, room, characters, keys,
// camera and screens, and stores the resulting pointers in the control, the managers and the
// player. Buttons and boosters call back into the control, the boosters through two free functions
// that look it up when they fire. Order matters: an object has to exist before another is given
// its pointer, and the navigation mesh is baked last.
constexpr const char* kSpeedBooster = "IncreaseSpeed";
constexpr const char* kTimeBooster = "AddMoreTime";
constexpr Color kKeyColor{1, 0.82f, 0.2f, 1};
constexpr Color kKnifeColor{0.85f, 0.87f, 0.9f, 1};

// The booster hands over a multiplier while the control takes the gain, so a factor of 1.15 is
// passed on as 0.15. Without a control the call does nothing.
void Speed(float factor) {
    if (Game19Control* c = Game19Control::I()) c->IncreaseSpeed(factor - 1);
}

// Serves both the home screen's booster and the one in play, so the two add the same number of
// seconds.
void MoreTime() {
    if (Game19Control* c = Game19Control::I()) c->AddTime(Game19Def::Current().flow.moreTime);
}

// Walks the rows cell by cell and hangs all tiles under one root, so the maze can be handled as a
// single object. The four materials are created once and shared by the tiles.
GameObject* BuildMaze(const Game19Def& d) {
    GameObject* map = GameObject::Create("RunMap");
    Transform* root = map->transform();
    const MazeDef& m = d.maze;
    const float c = m.cell;
    auto floor = Material::Create(m.floor);
    auto wall = Material::Create(m.wall);
    auto door = Material::Create(m.door);
    auto hole = Material::Create(m.hole);
    for (int row = 0; row < static_cast<int>(m.rows.size()); ++row) {
        for (int col = 0; col < static_cast<int>(m.rows[static_cast<size_t>(row)].size()); ++col) {
            const char k = d.At(col, row);
            const Vector3 at = d.CellCentre(col, row);
            const std::string id = std::to_string(col) + "_" + std::to_string(row);
            if (k == 'O') {
                // No floor: a dark pit, off the bots' mesh (not static).
                SceneBuild::Box("Hole_" + id, root, {at.x, -0.3f, at.z}, {c, 0.1f, c}, hole, false, false);
                // Skipping the rest leaves a hole without the floor tile and collider that other
                // cells get.
                continue;
            }
            // Centred at -0.05 and 0.1 thick, the tile has its top at y 0, the height CellCentre
            // returns. Walls and doors get a tile beneath them as well.
            GameObject* tile = SceneBuild::Box("Floor_" + id, root, {at.x, -0.05f, at.z}, {c, 0.1f, c}, floor);
            tile->AddComponent<BoxCollider>();
            if (k == '#' || k == 'D') {
                // Placing the centre at half the height stands the block on the floor: a height of
                // 1.4 spans y 0 to 1.4.
                GameObject* w = SceneBuild::Box((k == 'D' ? "Door_" : "Wall_") + id, root,
                                                {at.x, m.wallHeight / 2, at.z}, {c, m.wallHeight, c},
                                                k == 'D' ? door : wall, true);
                w->AddComponent<BoxCollider>();
                // Doors share the walls' layer, so a test by layer treats both alike; the tag
                // below is what tells them apart.
                w->layer = kWallLayer;
                w->SetTag(k == 'D' ? "Door" : "Untagged");
            }
        }
    }
    return map;
}

// Gives a figure its movement component, physics body and knife, and for a bot its navigation
// agent too. The figure must already carry its Humanoid and Animator, as both are looked up here.
CharacterMovement* Body(GameObject* g, bool agent, float speed, const TeamsDef& t) {
    auto* body = g->AddComponent<CharacterMovement>();
    body->humanoid = g->GetComponent<Humanoid>();
    body->animator = g->GetComponent<Animator>();
    // The Rigidbody and Collider are fetched only after this call, so keep it ahead of those two
    // lines.
    SceneBuild::PersonBody(g, agent, 0.95f);
    body->rb = g->GetComponent<Rigidbody>();
    body->coll = g->GetComponent<Collider>();
    // Bots alone get an agent. For the player `speed` goes unread here, and BuildPlayer sets
    // `moveSpeed` itself.
    if (agent) {
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = speed;
        a->angularSpeed = 720;
        a->acceleration = 20;
        a->stoppingDistance = t.stoppingDistance;
        a->radius = t.agentRadius;
        body->agent = a;
    }
    // The knife: a short blade held out in front, shown while hunting.
    body->knife = SceneBuild::Box("Knife", g->transform(), {0.35f, 1.0f, 0.45f}, {0.06f, 0.06f, 0.5f},
                                  kKnifeColor, false, false);
    // Every character carries a blade, survivors and the player included, because the player's
    // side is not drawn until after the scene is built. It stays hidden until then.
    body->knife->SetActive(false);
    return body;
}

GameObject* Figure(const std::string& name, int number, const Color& top) {
    HumanoidDef look = HumanoidDef::Default();
    // Only the top is recoloured; the other slots keep the default look, so the top is what
    // carries the team colour.
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = top;
    HumanoidOptions options;
    options.name = name;
    options.number = number;
    return HumanoidBuilder::Build(look, options);
}

// The player wears the survivors' colour to begin with, whichever side it draws later. It is
// driven without a navigation agent, and gets its home position rather than its start cell.
PlayerController* BuildPlayer(const Game19Def& d) {
    GameObject* g = SceneBuild::PlayerFigure(d.teams.survivorColor);
    PlayerMarker::Add(g);
    PlayerController* p = g->AddComponent<PlayerController>();
    p->characterMovement = Body(g, false, d.teams.playerSpeed, d.teams);
    p->teams = d.teams;
    p->flow = d.flow;
    p->moveSpeed = d.teams.playerSpeed;
    p->remainingLabel = d.texts.remaining;
    g->transform()->SetPosition(d.teams.playerHome);
    return p;
}

// Builds both teams in full, as the draw that takes a bot off one side comes later. Spots are
// handed out in list order and wrap round: with three spots, bots 0 to 3 stand on spots 0, 1, 2
// and 0. A team's spot set must hold at least one entry, since its size is the divisor.
void BuildBots(const Game19Def& d, SurvivorManager* survivors, HunterManager* hunters) {
    for (int i = 0; i < d.teams.survivors; ++i) {
        // The number differs from bot to bot within the team: 200, 213, 226 and 239 for four
        // survivors.
        GameObject* g = Figure("Survivor_" + std::to_string(i), 200 + i * 13, d.teams.survivorColor);
        SkinKit::DressRandom(g->GetComponent<Humanoid>());
        auto* s = g->AddComponent<SurvivorController>();
        s->characterMovement = Body(g, true, d.teams.survivorSpeed, d.teams);
        s->characterMovement->SetClothes(true, d.teams);
        s->manager = survivors;
        const Vector3 at = d.World(d.spots.survivors)[static_cast<size_t>(i) % d.spots.survivors.size()];
        g->transform()->SetPosition(at);
        survivors->survivors.push_back(s);
    }
    for (int i = 0; i < d.teams.hunters; ++i) {
        GameObject* g = Figure("Hunter_" + std::to_string(i), 300 + i * 11, d.teams.hunterColor);
        auto* h = g->AddComponent<HunterController>();
        h->characterMovement = Body(g, true, d.teams.hunterSpeed, d.teams);
        h->characterMovement->SetClothes(false, d.teams);
        // Scaling the root takes its children along: the knife's centre, 0.45 in front in local
        // units, ends up 0.54 ahead at a scale of 1.2.
        g->transform()->SetLocalScale(Vector3(d.teams.hunterScale));
        h->attackRadius = d.teams.attackRadius;
        h->delayAttack = d.teams.delayAttack;
        h->stabDelay = d.teams.stabDelay;
        // Built on the hunter's own transform and with the same radius as `attackRadius`, so keep
        // the two radii in step when changing either.
        h->detecting = Detecting(d.teams.attackRadius, g->transform(), d.teams.detectAngle);
        const Vector3 at = d.World(d.spots.hunters)[static_cast<size_t>(i) % d.spots.hunters.size()];
        g->transform()->SetPosition(at);
        hunters->hunters.push_back(h);
    }
}

// Creates the keys and hands the manager the possible spots, but puts no key on a spot; that is
// left to the manager.
KeyManager* BuildKeys(const Game19Def& d, Transform* parent) {
    KeyManager* m = GameObject::Create("KeyManager", parent)->AddComponent<KeyManager>();
    m->targetPoints.Init(d.World(d.spots.keys));
    auto gold = Material::Create(kKeyColor);
    for (int i = 0; i < d.teams.keyAmount; ++i) {
        GameObject* g = GameObject::Create("Key_" + std::to_string(i), parent);
        Key* k = g->AddComponent<Key>();
        GameObject* model = GameObject::Create("KeyModel", g->transform());
        // The model is raised so that the key's root can stand at floor height. The shaft reaches
        // 0.6 below the model's origin, which leaves 0.2 of clearance above the floor.
        model->transform()->SetLocalPosition({0, 0.8f, 0});
        SceneBuild::Box("Bow", model->transform(), {0, 0.25f, 0}, {0.5f, 0.5f, 0.12f}, gold, true, false);
        SceneBuild::Box("Shaft", model->transform(), {0, -0.25f, 0}, {0.14f, 0.7f, 0.12f}, gold, true, false);
        SceneBuild::Box("Bit", model->transform(), {0.15f, -0.45f, 0}, {0.25f, 0.12f, 0.12f}, gold, true, false);
        k->key = model;
        // Hides the model only. The key's own object stays active, and with it the Key component.
        model->SetActive(false);
        m->keys.push_back(k);
    }
    return m;
}

/// The machine on its stand in the spin room, with the ball it drops.
GameObject* BuildSpinRoom(const Game19Def& d, MeshRenderer*& ball) {
    // The room's parts take their x and z from `spinLookAt`, while their heights are fixed. The
    // camera positions and the player's home are separate settings, so moving the machine means
    // moving those too. At z 0 the floor runs from -14 to 14, which takes in the home shot at
    // -12.5.
    GameObject* room = GameObject::Create("SpinRoom");
    Transform* r = room->transform();
    const Vector3 at = d.camera.spinLookAt;
    // Deep enough to run under the home shot, which stands further back than the machine's shot.
    SceneBuild::Box("RoomFloor", r, {at.x, -0.05f, at.z}, {14, 0.1f, 28}, d.maze.floor, false, false);
    // Stands 4 units behind the machine, on the side away from the camera, as a backdrop to the
    // spin shot.
    SceneBuild::Box("RoomWall", r, {at.x, 3, at.z + 4}, {14, 6, 0.2f}, d.maze.wall, false, false);
    SceneBuild::Box("MachineBase", r, {at.x, 0.6f, at.z}, {1.4f, 1.2f, 1.4f}, Color{0.85f, 0.15f, 0.2f, 1}, true,
                    false);
    // The globe rests on the base: the base ends at y 1.2, and a globe 1.6 across centred at y 2
    // starts there.
    auto glass = Material::Create(Color{0.8f, 0.9f, 1, 0.45f}, ShadingMode::Transparent);
    SceneBuild::Primitive("MachineGlobe", r, PrimitiveType::Sphere, {at.x, 2, at.z}, {1.6f, 1.6f, 1.6f}, glass,
                          false, false);
    GameObject* b = SceneBuild::Primitive("Ball", r, PrimitiveType::Sphere, {at.x, 0.6f, at.z - 0.9f},
                                          {0.45f, 0.45f, 0.45f}, Material::Create(Color::White()), true, false);
    // The renderer goes back through the reference parameter, so the control can change the ball's
    // look after the draw.
    ball = b->GetComponent<MeshRenderer>();
    b->SetActive(false);
    return room;
}

// SPIN and CLAIM have the same place and size, so only one of them may be active at a time. The
// panel starts with SPIN up and both the result and CLAIM hidden.
void BuildSpinPanel(Transform* root, Game19Control* c) {
    RectTransform* panel = UiKit::MakePanel("SpinPanel", root);
    Button* spin = UiKit::MakeButton("SpinButton", panel->transform(), {0.5f, 0.18f}, {520, 170},
                                     Color{0.2f, 0.7f, 0.35f, 1}, "SPIN", 70);
    // The handler keeps a bare pointer to the control, which must therefore live as long as the
    // button.
    spin->onClick.Connect([c] { c->Spin(); });
    RectTransform* result = UiKit::MakeAt("Result", panel->transform(), {0.5f, 0.8f}, {900, 170});
    UiKit::MakeBacking(result);
    c->resultText = UiKit::MakeText(UiKit::MakePanel("ResultText", result->transform()), "You got a knife", 72,
                                    Color::White());
    Button* claim = UiKit::MakeButton("ClaimButton", panel->transform(), {0.5f, 0.18f}, {520, 170},
                                      Color{0.95f, 0.6f, 0.1f, 1}, "CLAIM", 70);
    claim->onClick.Connect([c] { c->SpinComplete(); });
    c->spinPanel = panel->gameObject();
    c->spinButton = spin->gameObject();
    c->result = result->gameObject();
    c->claimButton = claim->gameObject();
    c->result->SetActive(false);
    c->claimButton->SetActive(false);
    // The spin button keeps its own active state, so showing the panel is enough to bring it up.
    panel->gameObject()->SetActive(false);
}

// Fills in members of the control and the player as it goes, so both must exist beforehand. The
// clock, key row, survivor count, start overlay and joystick are each hidden on their own, so
// showing the panel does not reveal them.
PanelBase* BuildPlayPanel(Transform* root, const Game19Def& d, Game19Control* c, PlayerController* p) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<PanelBase>();
    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.5f, 0.94f}, {420, 140});
    UiKit::MakeBacking(clockBack);
    // The view sits on the clock's backing, so switching that object on or off takes the view and
    // its text along.
    c->countdownView = clockBack->gameObject()->AddComponent<CountdownView>();
    c->countdownView->prepareText = d.texts.prepare;
    c->countdownView->timeText =
        UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()), d.texts.prepare, 80, Color::White());
    clockBack->gameObject()->SetActive(false);

    RectTransform* keys = UiKit::MakeAt("KeyView", play->transform(), {0.5f, 0.855f}, {420, 120});
    UiKit::MakeBacking(keys);
    for (int i = 0; i < d.teams.keyAmount; ++i) {
        // Splits the row into equal shares and centres a slot in each: three keys land at 1/6, 1/2
        // and 5/6 of the width, 140 units apart in a row of 420.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(d.teams.keyAmount);
        RectTransform* slot = UiKit::MakeAt("KeySlot_" + std::to_string(i), keys->transform(), {x, 0.5f}, {80, 80});
        // Slots start black and are stored from left to right, so an index in `keyImages` is also
        // a position on screen.
        p->keyImages.push_back(UiKit::MakeImage(slot, Color{0, 0, 0, 1}, true));
    }
    p->keyView = keys->gameObject();
    keys->gameObject()->SetActive(false);

    // Wider than the gap between the booster tiles: it sits just below them.
    RectTransform* remaining = UiKit::MakeAt("SurvivorRemaining", play->transform(), {0.5f, 0.81f}, {820, 100});
    UiKit::MakeBacking(remaining);
    p->remainingText = UiKit::MakeText(UiKit::MakePanel("RemainingText", remaining->transform()),
                                       d.texts.remaining + "0", 56, Color::White());
    p->remainingView = remaining->gameObject();
    remaining->gameObject()->SetActive(false);

    // Above the player, whom the play camera keeps at the screen's middle, and below the key and survivor views.
    RectTransform* start = UiKit::MakeAt("StartTime", play->transform(), {0.5f, 0.7f}, {900, 300});
    UiKit::MakeBacking(start);
    // Title and count share the box's height at 0.55: of 300 units the title takes the upper 135
    // and the count the lower 165.
    c->startTitle = UiKit::MakeText(UiKit::MakeBox("Title", start->transform(), {0, 0.55f}, {1, 1}),
                                    d.texts.survivorTitle, 60, Color::White());
    c->startCount = UiKit::MakeText(UiKit::MakeBox("Count", start->transform(), {0, 0}, {1, 0.55f}), "2", 120,
                                    Color::White());
    c->startTime = start->gameObject();
    start->gameObject()->SetActive(false);

    p->joystick = Joystick::Create(play->transform(), {0, -560}, {1080, 800}, 300, true);
    p->joystick->gameObject()->SetActive(false);
    const BoosterButtonDef tiles = BoosterButtonDef::Load();
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kTimeBooster, "\u25F7", "TIME",
                                                      {-400, 830}, tiles, MoreTime);
    // The gain comes from the same tuning value as the home screen's speed booster, so both raise
    // the speed alike.
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kSpeedBooster, "\u26A1", "SPEED",
                                                          {400, 830}, tiles, Speed)
        ->increaseValue = d.flow.speedIncrease;
    play->gameObject()->SetActive(false);
    return panel;
}

// Needs the player's transform, so it runs after BuildPlayer. The controller's type is left at its
// initial value, Spin.
CameraController* BuildCamera(const Game19Def& d, Transform* player) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = d.camera.fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = d.maze.sky;
    CameraController* c = camObj->AddComponent<CameraController>();
    c->def = d.camera;
    c->target = player;
    return c;
}

}  // namespace

void BuildScene(Scene&) {
    const Game19Def& d = Game19Def::Current();
    // Comes first because the builders below store their results in it.
    Game19Control* control = SceneBuild::BeginLevel<Game19Control>("Game19Control");
    control->flow = d.flow;
    control->texts = d.texts;
    control->teams = d.teams;
    control->runMap = BuildMaze(d);
    control->spinRoom = BuildSpinRoom(d, control->ball);
    // Built ahead of the hunters' manager, the camera and the play panel, which all take a pointer
    // to it.
    PlayerController* player = BuildPlayer(d);
    control->playerController = player;
    auto* survivors = GameObject::Create("SurvivorManager")->AddComponent<SurvivorManager>();
    auto* hunters = GameObject::Create("HunterManager")->AddComponent<HunterManager>();
    // These are the cells the bots also start from, turned into world positions once and kept by
    // the managers.
    survivors->targetPoints.Init(d.World(d.spots.survivors));
    hunters->targetPoints.Init(d.World(d.spots.hunters));
    hunters->survivorManager = survivors;
    hunters->playerController = player;
    BuildBots(d, survivors, hunters);
    control->survivorManager = survivors;
    control->hunterManager = hunters;
    // The keys hang under the maze's root, so hiding or showing the maze takes them along.
    control->keyManager = BuildKeys(d, control->runMap->transform());
    control->cameraController = BuildCamera(d, player->transform());

    Canvas* canvas = UiKit::MakeCanvas("Game19Canvas", 10);
    control->PanelInGame = BuildPlayPanel(canvas->transform(), d, control, player);
    BuildSpinPanel(canvas->transform(), control);

    HomeScreenDef home;
    home.title = d.texts.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    // Without a booster container the home screen goes without its two boosters, and the rest of
    // the level is still built.
    if (start.boosterContainer) {
        const BoosterButtonDef tiles = BoosterButtonDef::Load();
        // Uses the same identifier and callback as the in-game TIME tile; the two home tiles take
        // places 0 and 1 in a row of two.
        BoosterKit::AddPreGameBooster<ActionBooster>(start.boosterContainer, "\u25F7", "TIME",
                                                     HomeBoosterRow::Position(0, 2, tiles), tiles,
                                                     kTimeBooster, MoreTime, false);
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, "\u26A1", "SPEED",
                                                         HomeBoosterRow::Position(1, 2, tiles), tiles,
                                                         kSpeedBooster, Speed, false)
            ->increaseValue = d.flow.speedIncrease;
    }
    ReviveKit::AddReviveOffer(canvas->transform());
    // Has to follow BuildMaze, since the bake needs the floors and walls in place. Geometry added
    // after this point would be missing from the bots' mesh.
    NavMesh::Bake();
}

// Hands BuildScene over as a function instead of calling it, so registering builds nothing.
void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game19Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game19
