// The hide-and-seek scene: a fenced yard with blocks of cover, the player, the computer hiders and the
// seekers (each with its view cone, cage, marker and count), the camera poses and the screens.
#include "games/game14/Game14Scene.h"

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
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/common/FieldOfView.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game14/CameraController.h"
#include "games/game14/Game14Autopilot.h"
#include "games/game14/Game14Def.h"
#include "games/game14/GameController.h"
#include "games/game14/Layers.h"
#include "games/game14/PanelInGame.h"
#include "games/game14/PlayerAIController.h"
#include "games/game14/PlayerController.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <string>

namespace Game14 {

namespace {

/// The speed boosters, before the level (it does not start play) and once during it.
constexpr const char* kBoosterName = "IncreaseSpeed";

/// The boosters' effect: the player's move speed x factor.
void MoreSpeed(float factor) {
    // Multiplies the current speed, so two uses compound: a factor of 1.15 takes 5.5 to 6.325, and
    // a second one to about 7.27. Without a player nothing happens.
    if (PlayerController* p = PlayerController::I()) p->_moveSpeed *= factor;
}

/// A static block with its collider, on the layer that stops the view cones.
void Block(const std::string& name, const Vector3& centre, const Vector3& size, const Color& color) {
    // The full size ends up as the box's local scale. The autopilot finds the blocks and the east
    // wall by name and halves that scale to get their extents, so names and scaling must stay in
    // step with it.
    GameObject* g = SceneBuild::Box(name, nullptr, centre, size, color, true);
    g->AddComponent<BoxCollider>();
    g->layer = Layers::kObstacle;
}

void BuildYard(const Game14Def& d) {
    const YardDef& y = d.yard;
    const float side = y.halfSize * 2;
    // The slab's centre lies half its thickness below zero, which puts its top at y = 0, where the
    // figures stand. The extra 4 carries it 2 beyond the walkable square on each side: for a half
    // size of 18 it reaches 20, past the default fence's outer face at 18.6.
    GameObject* ground = SceneBuild::Box("Ground", nullptr, {0, -0.05f, 0}, {side + 4, 0.1f, side + 4},
                                         y.groundColor);
    ground->AddComponent<BoxCollider>();
    // The grass beyond the fence fills the view from a corner; not static, so no agent walks out there.
    SceneBuild::Box("Outside", nullptr, {0, -0.07f, 0}, {side * 4, 0.1f, side * 4}, y.groundColor, false, false);
    const float h = y.wallHeight;
    const float t = y.wallThickness;
    // The walls are centred half a thickness outside the square, so their inner faces lie exactly
    // on its border: 18 + 0.3 = 18.3, with the inner face at 18. The autopilot reverses this sum
    // on WallEast to learn the yard's size.
    const float edge = y.halfSize + t / 2;
    // The north and south walls are longer by two thicknesses to close the corners, 37.2 for a
    // side of 36. The east and west walls fit between them without overlapping.
    Block("WallNorth", {0, h / 2, edge}, {side + 2 * t, h, t}, y.wallColor);
    Block("WallSouth", {0, h / 2, -edge}, {side + 2 * t, h, t}, y.wallColor);
    Block("WallEast", {edge, h / 2, 0}, {t, h, side}, y.wallColor);
    Block("WallWest", {-edge, h / 2, 0}, {t, h, side}, y.wallColor);
    // Numbers must run from 0 without a gap, because the autopilot stops its search at the first
    // missing name. Each block is raised by half its height to stand on the ground, whatever y the
    // file gives its centre.
    for (size_t k = 0; k < y.obstacles.size(); ++k) {
        const ObstacleDef& o = y.obstacles[k];
        Block("Obstacle_" + std::to_string(k), {o.centre.x, o.size.y / 2, o.centre.z}, o.size, y.obstacleColor);
    }
}

/// The cage shown round a caught character: four bars and a lid.
GameObject* BuildCage(Transform* parent, const Color& color) {
    // As a child of the character the cage moves and scales with it. It is display only: being
    // caught is held in the character's IsAction and in its collider's trigger flag.
    GameObject* cage = GameObject::Create("Cage", parent);
    auto material = Material::Create(color);
    constexpr float kHalf = 0.55f;
    constexpr float kHeight = 2.1f;
    for (float x : {-kHalf, kHalf})
        for (float z : {-kHalf, kHalf})
            SceneBuild::Box("Bar", cage->transform(), {x, kHeight / 2, z}, {0.08f, kHeight, 0.08f}, material, true,
                            false);
    // The lid is 1.2 wide and so just covers the bars, whose outer faces are 0.59 from the middle.
    SceneBuild::Box("Lid", cage->transform(), {0, kHeight, 0}, {2 * kHalf + 0.1f, 0.08f, 2 * kHalf + 0.1f},
                    material, true, false);
    cage->SetActive(false);
    return cage;
}

/// The seeker's marker: a cone pointing down over its head.
GameObject* BuildPoint(Transform* parent, const Color& color) {
    GameObject* point = GameObject::Create("SeekerPoint", parent);
    // The height is in the figure's own units, so it grows with the seeker: 2.35 becomes about 3.5
    // at a scale of 1.5. The count floats at 3.3 in the same units and stays above the marker.
    point->transform()->SetLocalPosition({0, 2.35f, 0});
    point->transform()->SetLocalEulerAngles({180, 0, 0});
    point->transform()->SetLocalScale({0.35f, 0.45f, 0.35f});
    point->AddComponent<MeshFilter>()->mesh = Mesh::CreateCone(0.5f, 1, 16);
    point->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(color));
    // BotAction shows it when the seeker's count begins.
    point->SetActive(false);
    return point;
}

/// A view cone on the ground, switched off until its owner's count ends. It looks for the hiders' layer
/// only: a seeker is on "Bot" from its count on, so no seeker finds another.
FieldOfView* BuildViewCone(Transform* parent, const ViewConeDef& c) {
    // Both masks are layer bits, not layer numbers: the first selects what is looked for, the
    // second what blocks the sight. Figures and blocks must be on these layers for the cone to
    // work.
    FieldOfView* fov = ViewCone::Build(parent, c, 1u << Layers::kHider, 1u << Layers::kObstacle);
    fov->SetEnabled(false);
    return fov;
}

/// A figure with its body and capsule: the player's is pushed by physics, the others are moved by their
/// agents (kinematic).
GameObject* Figure(const std::string& name, int number, const Vector3& position, float yaw, bool kinematic) {
    HumanoidOptions options;
    options.name = name;
    options.number = number;
    GameObject* g = HumanoidBuilder::Build(options);
    g->transform()->SetPosition(position);
    g->transform()->SetEulerAngles({0, yaw, 0});
    // Future seekers start on this layer too; BotAction moves them to the bot layer when their
    // count begins.
    g->layer = Layers::kHider;
    // One figure is the player; the computer hiders carry a tag of their own, which frees a cage as well.
    g->SetTag(kinematic ? kHiderTag : "Player");
    // The body and collider must exist before Dress and BuildScene fetch them from the figure.
    SceneBuild::PersonBody(g, kinematic, 0.95f);
    return g;
}

/// The parts every character carries: cage, view cone and the count text (on the play panel).
void Dress(CharacterController* c, const Game14Def& d, Transform* countParent) {
    // Takes the base class, so the player and the computer characters are fitted out alike. The
    // animator and collider are set here, and the character's Start looks them up only if they are
    // still null.
    c->_cage = BuildCage(c->transform(), d.texts.cageColor);
    c->_fieldOfView = BuildViewCone(c->transform(), d.viewCone);
    c->_animator = c->GetComponent<Animator>();
    c->_col = c->GetComponent<Collider>();
    // The anchor must stay at the canvas's middle: the character's LateUpdate subtracts half the
    // canvas size to place the count over the head, and another anchor would shift it.
    RectTransform* count = UiKit::MakeAt(c->name() + "_Count", countParent, {0.5f, 0.5f}, {170, 170});
    UiKit::MakeBacking(count);
    c->_timeActionTxt = UiKit::MakeText(UiKit::MakePanel("Number", count->transform()), "3", 130, Color::White());
    // The box is the parent of both backing and number, so switching it hides or shows them
    // together. The "3" is replaced by ShowCount before the box is first shown.
    c->_timeActionBox = count->gameObject();
    count->gameObject()->SetActive(false);
}

PlayerAIController* BuildComputer(const std::string& name, int number, const Vector3& position, float yaw,
                                   const Game14Def& d, Transform* countParent) {
    // Kinematic, because the agent moves this figure; the same flag gives it the hiders' tag,
    // which BuildScene replaces for seekers.
    GameObject* g = Figure(name, number, position, yaw, true);
    auto* agent = g->AddComponent<NavMeshAgent>();
    agent->speed = d.agent.speed;
    agent->angularSpeed = d.agent.angularSpeed;
    agent->acceleration = d.agent.acceleration;
    agent->radius = 0.35f;
    auto* ai = g->AddComponent<PlayerAIController>();
    ai->_agent = agent;
    ai->_walkPointRange = d.agent.walkPointRange;
    ai->_characterSkin = SkinKit::SkinOf(g->GetComponent<Humanoid>());
    Dress(ai, d, countParent);
    return ai;
}

GameObject* Pose(const std::string& name, Transform* parent, const Vector3& position, const Vector3& lookAt) {
    GameObject* g = GameObject::Create(name, parent);
    // Position and target are world coordinates even under a parent. The position comes first,
    // since the direction to the target depends on it.
    g->transform()->SetPosition(position);
    g->transform()->LookAt(lookAt);
    return g;
}

CameraController* BuildCamera(const Game14Def& d, Transform* player) {
    const CameraDef& c = d.camera;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = c.fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = d.yard.skyColor;
    // The camera already stands in the default pose here, before CameraController's Start copies
    // the same pose from CamDefault and begins the intro move.
    camObj->transform()->SetPosition(c.defaultPosition);
    camObj->transform()->LookAt(c.defaultLookAt);
    CameraController* control = camObj->AddComponent<CameraController>();
    control->_target = player;
    control->_speedFollow = c.speedFollow;
    control->_startSeconds = c.startSeconds;
    control->_endSeconds = c.endSeconds;
    control->_default = Pose("CamDefault", nullptr, c.defaultPosition, c.defaultLookAt)->transform();
    control->_intro = Pose("CamIntro", nullptr, c.introPosition, c.introLookAt)->transform();
    const Vector3 p = player->position();
    Transform* rig = GameObject::Create("CamRig")->transform();
    // The rig must stand at the player before the poses are placed in world space, so that their
    // local offsets equal the authored ones. With the player at (0, 0, -4), CamStart lands at (0,
    // 16, -14.5), which is (0, 16, -10.5) from the rig, and keeps that distance as the rig
    // follows.
    rig->SetPosition(p);
    control->_rig = rig;
    GameObject* start = GameObject::Create("CamStart", rig);
    start->transform()->SetPosition(p + c.followOffset);
    // The pitch is authored, not derived from the offset. Changing one alone moves the player in
    // the picture: from 16 up and 10.5 back, its feet lie about 56.7 degrees down, close to the
    // default 56.
    start->transform()->SetEulerAngles({c.followPitch, 0, 0});
    control->_start = start->transform();
    control->_win = Pose("CamWin", rig, p + c.winOffset, p + Vector3{0, 1.2f, 0})->transform();
    control->_lose = Pose("CamLose", rig, p + c.loseOffset, p)->transform();
    return control;
}

PanelInGame* BuildPlayPanel(Transform* root, const Game14Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<PanelInGame>();

    RectTransform* timer = UiKit::MakeAt("Timer", play->transform(), {0.5f, 0.935f}, {520, 190});
    UiKit::MakeBacking(timer);
    panel->_timeTxt = UiKit::MakeText(UiKit::MakeBox("Clock", timer->transform(), {0, 0.3f}, {1, 1}), "01:00",
                                      100, Color::White());
    RectTransform* bar = UiKit::MakeBox("ClockBar", timer->transform(), {0.08f, 0.1f}, {0.92f, 0.25f});
    UiKit::MakeImage(bar, {0.02f, 0.02f, 0.05f, 0.8f});
    Slider* slider = bar->gameObject()->AddComponent<Slider>();
    // The bar only displays the clock, so it takes no input and has no look for its disabled
    // state.
    slider->interactable = false;
    slider->transition = SelectableTransition::None;
    RectTransform* fill = UiKit::MakeBox("Fill", bar->transform(), {0, 0}, {1, 1});
    UiKit::MakeImage(fill, {0.35f, 0.85f, 0.4f, 1});
    slider->fillRect = fill;
    panel->_slider = slider;
    panel->_timer = timer->gameObject();
    timer->gameObject()->SetActive(false);

    UiKit::MakeHint("Hint", play->transform(), {0.2f, 0.8f}, {0.8f, 0.835f}, d.texts.hint, 40);
    panel->_joystick = Joystick::Create(play->transform(), {0, -560}, {1080, 800}, 300, true);
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kBoosterName, ">>", "SPEED",
                                                          {400, 830}, BoosterButtonDef::Load(), MoreSpeed)
        ->increaseValue = d.boosterIncreaseValue;
    // The counts are children of this panel as well, so none can be seen while it is hidden, even
    // if its own box is active.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game14Def& d = Game14Def::Current();
    GameController* control = SceneBuild::BeginLevel<GameController>("GameController");
    control->PlayTime = d.playTime;
    BuildYard(d);

    Canvas* canvas = UiKit::MakeCanvas("Game14Canvas", 10);
    PanelInGame* panel = BuildPlayPanel(canvas->transform(), d);
    Transform* counts = panel->transform();

    // The one figure that is not kinematic. The autopilot finds it by this name.
    GameObject* playerObj = Figure("Player", d.playerNumber, d.playerStart, 0, false);
    auto* player = playerObj->AddComponent<PlayerController>();
    player->_rb = playerObj->GetComponent<Rigidbody>();
    player->_moveSpeed = d.moveSpeed;
    player->_rotationSpeed = d.rotationSpeed;
    player->_timeProtected = d.timeProtected;
    player->_joystick = panel->_joystick;
    player->_characterSkin = SkinKit::DressPlayer(playerObj->GetComponent<Humanoid>());
    Dress(player, d, counts);
    PlayerMarker::Add(playerObj);
    // The list holds the player first, then the hiders, then the seekers. Characters size their
    // target lists from it in Start.
    control->_characters.push_back(player);

    for (size_t k = 0; k < d.hiders.size(); ++k) {
        // Hider_0 wears number 2, Hider_1 number 3 and so on, following the player's default 1.
        const std::string name = "Hider_" + std::to_string(k);
        control->_characters.push_back(
            BuildComputer(name, static_cast<int>(k) + 2, d.hiders[k], 0, d, counts));
    }
    for (size_t k = 0; k < d.seekers.size(); ++k) {
        const SeekerDef& s = d.seekers[k];
        // The autopilot looks these names up from Seeker_0 and stops at the first gap, as it does
        // with the blocks.
        PlayerAIController* seeker = BuildComputer("Seeker_" + std::to_string(k), -1, s.position, s.yaw, d, counts);
        // Replaces the hiders' tag set by Figure; with that tag a seeker would pass the first test
        // for opening a cage.
        seeker->gameObject()->SetTag("Bot");
        seeker->IsBot = true;
        seeker->_timeAction = s.timeAction;
        // Only stored here: the seeker keeps its normal size until BotAction applies the scale.
        seeker->_scaleTarget = s.scaleTarget;
        seeker->_point = BuildPoint(seeker->transform(), d.texts.pointColor);
        control->_characters.push_back(seeker);
    }

    // Needs the player in its start position, from which the rig and the poses are measured.
    CameraController* camera = BuildCamera(d, playerObj->transform());
    control->_camera = camera;
    panel->_camera = camera;
    control->PanelInGame = panel;
    // Hiding runs at half speed until the first count ends; seeking runs at full speed.
    control->OnCountTime.Connect([panel] { panel->PlayerStart(); });

    HomeScreenDef home;
    home.title = d.texts.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    // The booster only adds speed: the start button starts the round.
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, ">>", "SPEED", {0, 0},
                                                         BoosterButtonDef::Load(), kBoosterName, MoreSpeed,
                                                         false)
            ->increaseValue = d.boosterIncreaseValue;
    ReviveKit::AddReviveOffer(canvas->transform());
    // Baking comes after the yard is built, since the mesh is made from the static ground and
    // blocks. A block added later would not be in the agents' paths.
    NavMesh::Bake();
}

void Register(Engine& engine) {
    // BuildScene is passed as a function to be called for this level; nothing is built at
    // registration.
    SceneBuild::RegisterLevel<Game14Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game14
