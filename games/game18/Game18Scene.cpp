// The rope game's scene: a sandy lane with a long rope turning across it between two turners, a queue of
// contestants with the player among them, the checkpoint line and the finishing ground beyond it.
#include "games/game18/Game18Scene.h"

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
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/HomeBoosterRow.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game18/Boosters.h"
#include "games/game18/Game18Autopilot.h"
#include "games/game18/Game18Control.h"
#include "games/game18/Game18Def.h"
#include "games/game18/Gamers.h"
#include "ui/PanelBase.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <string>

namespace Game18 {

namespace {

// Builds the whole level in code from the current Game18Def. BuildScene creates the control first,
// then the world, the rope, the player, the queue, the countdown and the camera, and stores all
// but the world in the control. Each tuning group is copied into the component that uses it. The
// camera and the play panel come after the player and the countdown because they take them as
// arguments, and the panel writes its clock text and booster tiles back into them.
void Speed(float factor) {
    // The booster passes a factor while IncreaseSpeed takes the gain, so 1.15 becomes 0.15.
    // Without a control the call does nothing.
    if (Game18Control* c = Game18Control::I()) c->IncreaseSpeed(factor - 1);
}

void Shield() {
    if (Game18Control* c = Game18Control::I()) c->Shield();
}

void BuildWorld(const Game18Def& d) {
    const LookDef& l = d.look;
    // With a range of -12 to 26 the lane is 38 metres long and centred on z 7.
    const float length = l.laneRange.y - l.laneRange.x;
    const float mid = (l.laneRange.x + l.laneRange.y) / 2;
    SceneBuild::Box("Ground", nullptr, {0, -0.06f, mid}, {60, 0.1f, length + 40}, l.ground);
    SceneBuild::Box("Lane", nullptr, {0, -0.005f, mid}, {l.laneWidth, 0.01f, length}, l.lane);
    // zoneHalf counts to either side of the axis, so a value of 2 paints a strip four metres long.
    SceneBuild::Box("RopeZone", nullptr, {0, 0.0f, d.rope.z}, {l.laneWidth, 0.012f, 2 * d.rope.zoneHalf},
                    l.zone);
    SceneBuild::Box("CheckPoint", nullptr, {0, 0.01f, d.queue.checkpointZ}, {l.laneWidth, 0.02f, 0.25f},
                    l.checkpoint);
}

Rope* BuildRope(const Game18Def& d) {
    GameObject* g = GameObject::Create("Rope");
    Rope* rope = g->AddComponent<Rope>();
    rope->def = d.rope;
    // Built at the rope's lowest point; with halfSpan 3.2 it is 6.4 metres long and overhangs a 6
    // metre lane by 0.2 on each side.
    GameObject* bar =
        SceneBuild::Box("RopeBar", nullptr, {0, d.rope.axisY - d.rope.radius, d.rope.z},
                        {2 * d.rope.halfSpan, d.rope.thickness, d.rope.thickness}, d.look.rope, true, false);
    rope->model = bar->transform();
    // Starts the rope at its highest point, 3.05 + 3 = 6.05 metres up with the defaults. The
    // tuning and the model must be set before this, since SetPhase moves the bar at once and skips
    // it while there is no model.
    rope->SetPhase(0.5f);
    // The two turners at the rope's ends, facing each other across the lane.
    for (float side : {-1.0f, 1.0f}) {
        HumanoidDef look = HumanoidDef::Default();
        look.colors[static_cast<size_t>(HumanoidSlot::Top)] = d.look.turner;
        HumanoidOptions options;
        options.name = side < 0 ? "TurnerLeft" : "TurnerRight";
        GameObject* t = HumanoidBuilder::Build(look, options);
        // Just outside the rope's end: 3.2 + 0.4 puts the turners at x -3.6 and 3.6.
        t->transform()->SetPosition({side * (d.rope.halfSpan + 0.4f), 0, d.rope.z});
        t->transform()->SetEulerAngles({0, side < 0 ? 90.0f : -90.0f, 0});
        // The post is centred at half the axis height, so it reaches from the lane up to the
        // rope's axis.
        SceneBuild::Box(side < 0 ? "PostLeft" : "PostRight", nullptr,
                        {side * (d.rope.halfSpan + 0.05f), d.rope.axisY / 2, d.rope.z},
                        {0.12f, d.rope.axisY, 0.12f}, d.look.turner, true);
    }
    return rope;
}

PlayerController* BuildPlayer(const Game18Def& d) {
    GameObject* g = SceneBuild::PlayerFigure(d.look.playerTop);
    PlayerMarker::Add(g);
    PlayerController* p = g->AddComponent<PlayerController>();
    p->def = d.gamer;
    p->moveSpeed = d.gamer.moveSpeed;
    p->minDistanceBetweenGamer = d.gamer.minDistance;
    p->flow = d.flow;
    p->winPos = d.queue.winPos;
    p->animator = g->GetComponent<Animator>();
    auto glass = Material::Create(d.look.shield, ShadingMode::Transparent);
    // The controller and the sphere share this one material, so a change of its colour in
    // SetShield or BreakShield shows on the bubble.
    p->shieldMaterial = glass;
    p->shieldColor = d.look.shield;
    p->shieldBrokenColor = d.look.shieldBroken;
    p->shieldObject = SceneBuild::Primitive("Shield", g->transform(), PrimitiveType::Sphere, {0, 1, 0},
                                            {1.6f, 2.2f, 1.6f}, glass, false, false);
    // The bubble stays hidden until SetShield turns it on.
    p->shieldObject->SetActive(false);
    return p;
}

// Creates the contestants in queue order, index 0 foremost, but does not place them.
// BotManager::Init later gives them their positions and links each to the one in front, and it
// relies on this order.
BotManager* BuildQueue(const Game18Def& d) {
    BotManager* m = GameObject::Create("BotManager")->AddComponent<BotManager>();
    m->def = d.queue;
    // A working copy: GetFreeSlotBot takes places out of this list while the authored list in def
    // stays whole.
    m->freeSlotBots = d.queue.freeSlots;
    m->busySlotBots.reserve(d.queue.freeSlots.size());
    m->botsInFrontPlayer.reserve(static_cast<size_t>(d.queue.contestants));
    for (int i = 0; i < d.queue.contestants; ++i) {
        HumanoidDef look = HumanoidDef::Default();
        look.colors[static_cast<size_t>(HumanoidSlot::Top)] = d.look.botTop;
        look.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = d.look.botTrousers;
        HumanoidOptions options;
        options.name = "Contestant_" + std::to_string(i);
        // Gives each contestant a different number: 101, 118, 135 and so on.
        options.number = 101 + i * 17;
        GameObject* g = HumanoidBuilder::Build(look, options);
        SkinKit::DressRandom(g->GetComponent<Humanoid>());
        BotController* b = g->AddComponent<BotController>();
        b->def = d.gamer;
        b->moveSpeed = d.gamer.moveSpeed;
        // The ordinary gap for everyone; BotManager::Init widens it for those who stand in front
        // of the player.
        b->minDistanceBetweenGamer = d.gamer.minDistance;
        b->animator = g->GetComponent<Animator>();
        m->botControllers.push_back(b);
    }
    return m;
}

CameraController* BuildCamera(const Game18Def& d, Transform* player) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = d.camera.fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = d.look.sky;
    SceneBuild::WinEffect(camObj->transform(), {0, 2.5f, 6});
    CameraController* c = camObj->AddComponent<CameraController>();
    c->def = d.camera;
    // The pose offsets in the tuning are measured from this transform.
    c->target = player;
    return c;
}

// Builds the in-game screen and wires it up: the countdown receives the text it writes to, and the
// player receives the booster tiles it shows and hides while the rope turns.
PanelBase* BuildPlayPanel(Transform* root, const Game18Def& d, PlayerController* player,
                          Countdown* countdown) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<PanelBase>();
    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.5f, 0.93f}, {260, 150});
    UiKit::MakeBacking(clockBack);
    countdown->timeText = UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()),
                                          std::to_string(d.flow.timeToPlay), 100, d.look.clockText);
    // Every digit the countdown will show, laid out once beyond the screen's edge as play starts, so that
    // no later second builds a glyph.
    RectTransform* digits = UiKit::MakeAt("Digits", play->transform(), {0.5f, -1}, {900, 150});
    UiKit::MakeBacking(digits);
    UiKit::MakeText(UiKit::MakePanel("Text", digits->transform()), "0123456789", 100, d.look.clockText);
    UiKit::MakeHint("Hint", play->transform(), {0.1f, 0.84f}, {0.9f, 0.88f}, d.look.holdHint, 44);
    // The in-game tiles stand in the bottom corners, their bases just above the bottom advertisement
    // strip (the native banner, 100 dp: 200 canvas units).
    const BoosterButtonDef tiles = BoosterButtonDef::Load();
    auto* shield = BoosterKit::AddInGameBooster<ShieldBoosterIngame>(play->transform(), kShieldBooster,
                                                                     "\u2665", "SHIELD", {-390, -620}, tiles);
    auto* speed = BoosterKit::AddInGameBooster<SpeedBoosterIngame>(play->transform(), kSpeedBooster, "\u26A1",
                                                                   "SPEED", {390, -620}, tiles, Speed);
    // The start screen's speed tile gets the same gain, so the booster is worth the same in both
    // places.
    speed->increaseValue = d.flow.speedIncrease;
    // The player shows and hides the whole tiles: face and base.
    player->shieldBoosterButton = shield->transform()->parent()->gameObject();
    player->speedBoosterButton = speed->transform()->parent()->gameObject();
    // Built hidden, because the start screen comes first.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game18Def& d = Game18Def::Current();
    // Created before the other parts because they are stored in it below.
    Game18Control* control = SceneBuild::BeginLevel<Game18Control>("Game18Control");
    control->flow = d.flow;
    BuildWorld(d);
    control->rope = BuildRope(d);
    PlayerController* player = BuildPlayer(d);
    control->playerController = player;
    control->botManager = BuildQueue(d);
    // Lives on the control's own object and must exist before the play panel, which hands it the
    // clock text.
    control->countdown = control->gameObject()->AddComponent<Countdown>();
    control->cameraController = BuildCamera(d, player->transform());

    Canvas* canvas = UiKit::MakeCanvas("Game18Canvas", 10);
    control->PanelInGame = BuildPlayPanel(canvas->transform(), d, player, control->countdown);

    HomeScreenDef home;
    home.title = d.look.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    // The start screen may come without a place for boosters; the two tiles are then left out.
    if (start.boosterContainer) {
        const BoosterButtonDef tiles = BoosterButtonDef::Load();
        // First of two tiles in the row. It carries the same booster name as the in-game shield
        // and calls Shield on the control.
        BoosterKit::AddPreGameBooster<ActionBooster>(start.boosterContainer, "\u2665", "SHIELD",
                                                     HomeBoosterRow::Position(0, 2, tiles), tiles,
                                                     kShieldBooster, Shield, false);
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, "\u26A1", "SPEED",
                                                         HomeBoosterRow::Position(1, 2, tiles), tiles,
                                                         kSpeedBooster, Speed, false)
            ->increaseValue = d.flow.speedIncrease;
    }
    ReviveKit::AddReviveOffer(canvas->transform());
}

// Ties the build index and scene name to BuildScene and to the autopilot that plays this level.
void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game18Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game18
