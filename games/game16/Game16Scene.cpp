// The team race's scene: a sandy road with the player's group on its left lane and the rival group on the
// right, three checkpoints with a challenge set beside each, the cameras of every phase and the screens.
#include "games/game16/Game16Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game16/Challenge.h"
#include "games/game16/Game16Autopilot.h"
#include "games/game16/Game16Control.h"
#include "games/game16/Game16Def.h"
#include "games/game16/FlipCard.h"
#include "games/game16/Gonggi.h"
#include "games/game16/Ddakji.h"
#include "games/game16/Group.h"
#include "games/game16/SpinningTop.h"
#include "games/game16/StoneThrowing.h"
#include "ui/PanelBase.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game16 {

namespace {

// Builds the whole race in code from the tuning in Game16Def: road, two groups on their paths,
// checkpoints, cameras, screens and one challenge set per listed kind. BuildScene is the entry;
// the helpers each make one part and return its component, which BuildScene wires into the
// controller. Order counts, because the cameras need the player's figure and the challenges need
// the clock and the cameras. Pieces that belong to one phase, such as challenge panels, throwables
// and virtual cameras, are built switched off for their owners to turn on.
constexpr const char* kBoosterName = "AddMoreTime";
// Shared by the player's and the rival's triggers; the layer, not the tag, tells the two sets
// apart.
constexpr const char* kCheckPointTag = "Check_Point";

// Finds the controller when the booster is used instead of keeping a pointer in the button's
// callback, and does nothing if there is none.
void AddMoreTime(int seconds) {
    if (Game16Control* c = Game16Control::I()) c->AddTime(seconds);
}

// Reads a Vector3 as a list of three stages: for checkPoints {18, 42, 66}, index 1 gives 42. An
// index other than 0 or 1 gives z, so callers must stay within 0 to 2.
float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Repeats only if `loop` is true: the start jingle uses this helper too and passes false. Nothing
// plays on creation; the component that gets the source decides when.
AudioSource* Loop(GameObject* host, const char* clip, bool loop) {
    auto* source = host->AddComponent<AudioSource>();
    source->clip = AudioClipLibrary::Get(clip);
    source->loop = loop;
    source->playOnAwake = false;
    return source;
}

void BuildWorld(const Game16Def& d) {
    const SceneDef& s = d.scene;
    // One metre thick and centred at -0.5, so its upper face is y = 0, the height that the road,
    // posts and targets are measured from. The collider size is in the box's own scaled units, so
    // 1 covers it all.
    GameObject* ground = SceneBuild::Box("Ground", nullptr, {0, -0.5f, 45}, {120, 1, 200}, s.ground);
    ground->SetTag("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    const float end = d.run.playerPath.empty() ? 90 : d.run.playerPath.back().z;
    // The road carries both lanes with a margin beside each.
    const float a = d.run.playerPath.empty() ? 0 : d.run.playerPath.front().x;
    // An empty rival path falls back on the player's lane. With the default lanes at -1.6 and 0.9
    // the middle is -0.35 and the width 2.5 + 2 * 1.75 = 6 m.
    const float b = d.run.rivalPath.empty() ? a : d.run.rivalPath.front().x;
    const float middle = (a + b) / 2, width = std::abs(b - a) + 2 * d.run.roadMargin;
    SceneBuild::Box("Road", nullptr, {middle, 0.005f, end / 2}, {width, 0.01f, end + 10}, s.road);
    SceneBuild::Box("Finish", nullptr, {middle, 0.012f, end}, {width, 0.01f, 0.6f}, s.finish);
}

Spline* Path(const char* name, const std::vector<Vector3>& points) {
    GameObject* g = GameObject::Create(name);
    Spline* spline = g->AddComponent<Spline>();
    spline->SetPoints(points, SplineType::Linear);
    return spline;
}

// A box that only reports contact. The layer chosen here decides which group can meet it, through
// the rules set by IgnoreGroupLayers.
GameObject* Trigger(const char* name, Vector3 centre, Vector3 size, int layer) {
    GameObject* g = GameObject::Create(name);
    g->SetTag(kCheckPointTag);
    g->layer = layer;
    g->transform()->SetPosition(centre);
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    g->isStatic = true;
    return g;
}

/// A figure of a group, moved by its group (no collider of its own).
BotController* Member(const std::string& name, Transform* parent, Vector3 local, int layer) {
    HumanoidOptions options;
    options.name = name;
    GameObject* g = HumanoidBuilder::Build(options, parent);
    g->transform()->SetLocalPosition(local);
    g->layer = layer;
    auto* b = g->AddComponent<BotController>();
    b->animator = g->GetComponent<Animator>();
    return b;
}

/// The group's body: kinematic, moved by its path follower, with one trigger box that meets checkpoints.
void GroupBody(GameObject* g, int layer) {
    g->layer = layer;
    auto* body = g->AddComponent<Rigidbody>();
    // The follower sets the position along the path, so forces and gravity must not move the body
    // as well.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* box = g->AddComponent<BoxCollider>();
    // The group's origin is at its feet: a box 1.8 m high centred at 0.9 stands on the ground.
    box->SetCenter({0, 0.9f, 0});
    box->SetSize({0.5f, 1.8f, 0.5f});
    box->SetTrigger(true);
}

// The figure with the follower carries the group: the teammates are its children and move with it.
// The PlayerController sits on a separate object that stays still and steers the figure through
// characterMovement.
PlayerController* BuildPlayerGroup(const Game16Def& d) {
    const RunDef& r = d.run;
    Spline* path = Path("PlayerPath", r.playerPath);
    GameObject* g = SceneBuild::PlayerFigure(d.scene.playerTop);
    PlayerMarker::Add(g);
    GroupBody(g, Layers::kGroup);
    g->AddComponent<CheckPointSensor>();
    auto* follower = g->AddComponent<SplineFollower>();
    follower->spline = path;
    follower->speed = r.playerSpeed;
    // Held at the start until the controller's start coroutine calls Move; otherwise the group
    // would run during the home screen.
    follower->follow = false;
    follower->wrap = SplineWrap::Stop;
    auto* move = g->AddComponent<CharacterMovement>();
    move->animator = g->GetComponent<Animator>();
    move->splineFollower = follower;

    GameObject* groupObj = GameObject::Create("PlayerGroup");
    auto* group = groupObj->AddComponent<PlayerController>();
    group->characterMovement = move;
    for (const Vector3& at : {r.mateLeft, r.mateRight}) {
        BotController* mate = Member("Teammate", g->transform(), at, Layers::kGroup);
        SkinKit::DressRandom(mate->GetComponent<Humanoid>());
        group->botControllers.push_back(mate);
    }
    const Vector3 back = r.distanceForChallenges;
    group->distanceForChallenges = {back.x, back.y, back.z};
    group->audioSource = Loop(groupObj, "feet_loop", true);
    // Reaching the end of the path is the win, and SplineWrap::Stop keeps the figure there.
    follower->onEndReached.Connect([group] { group->Win(); });
    // Puts the figure on its path now, because BuildCameras reads its position to place the main
    // camera.
    follower->Place();
    return group;
}

// Unlike the player's group, the moving root has no figure of its own: all three runners are
// children, one of them at the centre. The controller component sits on that same root.
BotSixLegs* BuildRivalGroup(const Game16Def& d) {
    const RunDef& r = d.run;
    Spline* path = Path("RivalPath", r.rivalPath);
    GameObject* g = GameObject::Create("RivalGroup");
    GroupBody(g, Layers::kRival);
    auto* follower = g->AddComponent<SplineFollower>();
    follower->spline = path;
    follower->speed = r.rivalSpeed;
    follower->follow = false;
    follower->wrap = SplineWrap::Stop;
    auto* rival = g->AddComponent<BotSixLegs>();
    rival->splineFollower = follower;
    rival->pause = r.rivalPause;
    for (const Vector3& at : {Vector3{0, 0, 0}, r.mateLeft, r.mateRight}) {
        BotController* m = Member("Rival", g->transform(), at, Layers::kRival);
        SkinKit::DressRandom(m->GetComponent<Humanoid>());
        rival->botControllers.push_back(m);
    }
    follower->Place();
    for (int i = 0; i < 3; ++i) {
        const Vector3 start = r.rivalPath.empty() ? Vector3{} : r.rivalPath.front();
        // One metre deep, centred on the checkpoint. The group's box reaches 0.25 m ahead of its
        // origin, so for a checkpoint at z = 20 contact begins when the group is at about 19.25.
        Trigger("RivalCheckPoint", {start.x, 1, Axis(r.rivalCheckPoints, i)}, {2.5f, 2, 1}, Layers::kRivalCheck);
    }
    return rival;
}

void BuildCheckPoints(const Game16Def& d) {
    const float x = d.run.playerPath.empty() ? 0 : d.run.playerPath.front().x;
    for (int i = 0; i < 3; ++i) {
        // BuildScene takes the same component as the foot of that stage's challenge sets, so a
        // checkpoint and its sets move together when the tuning changes.
        const float z = Axis(d.run.checkPoints, i);
        Trigger("CheckPoint", {x, 1, z}, {2.5f, 2, 1}, Layers::kGroupCheck);
        SceneBuild::Box("CheckPointLine", nullptr, {x, 0.015f, z}, {2.6f, 0.01f, 0.35f}, d.scene.checkPoint);
    }
}

/// A post from the ground up to `top` (world) that a piece rests on before it is thrown. Scenery only: it
/// has no collider, so no throw meets it.
void Post(Transform* parent, Vector3 top, float width, const Color& colour) {
    // The floor of 0.01 keeps the box from getting a zero or negative height when a piece rests at
    // or below the ground. A stone of radius 0.22 resting at 2.0 gets a post 1.78 m high, centred
    // at 0.89.
    const float height = std::max(top.y, 0.01f);
    SceneBuild::Box("Stand", parent, {top.x, height / 2, top.z}, {width, height, width}, colour, true);
}

GameObject* ThrowButton(Transform* canvasRoot, const Game16Def& d, const std::string& name) {
    // The panel's name must stay the challenge's name plus "_Canvas": the autopilot uses that
    // pattern to get from a shown hint back to its challenge.
    RectTransform* panel = UiKit::MakePanel(name + "_Canvas", canvasRoot);
    UiKit::MakeButton("ThrowInput", panel->transform(), {0.5f, kButtonY}, {460, 220}, {0.98f, 0.42f, 0.2f, 0.95f},
                      d.scene.throwLabel, 80);
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

/// A challenge's root object, named for the log, with the shared time to play it.
template <class C>
C* MakeChallenge(const Game16Def& d, const std::string& name) {
    // The root is left at the origin, so world coordinates can be given as local ones to its
    // direct children. The posts, the stone and the recorded table positions rely on that; moving
    // the root would shift them.
    C* c = GameObject::Create(name)->AddComponent<C>();
    c->timePlay = d.challenges.timePlay;
    return c;
}

/// A table of the table challenges: the object that moves it all, and its top's box.
struct TableParts {
    GameObject* table;
    GameObject* top;
};

/// A table with its top's middle at `top` (world), `size` across, deep and high (m).
TableParts Table(const std::string& name, Transform* parent, Vector3 top, Vector3 size, const Color& colour) {
    // The table's own origin is the middle of its upper face, so cards and stones can be placed by
    // their height above it.
    GameObject* table = GameObject::Create(name, parent);
    table->transform()->SetPosition(top);
    GameObject* board =
        SceneBuild::Box("TableTop", table->transform(), {0, -0.05f, 0}, {size.x, 0.1f, size.z}, colour, true, false);
    // Reaches size.y down from the top, so it meets the ground only when the top's height equals
    // size.y, as with the defaults of 0.9 and 0.9.
    SceneBuild::Box("TableBase", table->transform(), {0, -size.y / 2, 0}, {size.x * 0.3f, size.y, size.z * 0.3f},
                    colour, false, false);
    return {table, board};
}

StoneThrowingChallenge* BuildStoneThrowing(const Game16Def& d, Vector3 foot, Transform* canvasRoot,
                                           const std::string& name) {
    const StoneDef& s = d.stone;
    // For the default first stage the foot is (-1.6, 0, 18), which puts the resting stone at
    // (-5.1, 2.0, 19.5).
    const Vector3 rest = foot + s.ballOffset;
    auto* c = MakeChallenge<StoneThrowingChallenge>(d, name);
    GameObject* root = c->gameObject();
    c->desiredBallLaunchAngle = s.desiredBallLaunchAngle;
    c->forceRatio = s.forceRatio;

    GameObject* pos = GameObject::Create("BallPos", root->transform());
    pos->transform()->SetPosition(rest);
    c->ballPos = pos->transform();
    // The post ends one radius below the stone's centre, so the stone sits on it and not in it.
    Post(root->transform(), rest - Vector3{0, s.ballRadius, 0}, s.standWidth, s.stand);

    GameObject* stone = SceneBuild::Primitive("Stone", root->transform(), PrimitiveType::Sphere, rest,
                                              Vector3{1, 1, 1} * (s.ballRadius * 2), Material::Create(s.stone),
                                              true, false);
    auto* stoneBody = stone->AddComponent<Rigidbody>();
    stoneBody->SetMass(s.ballMass);
    // Kinematic while it waits, so it stays on its post until a throw hands it to the physics.
    stoneBody->SetKinematic(true);
    stoneBody->SetAngularDrag(1);
    // In the sphere's own units, where the scale is the diameter: 0.5 * 0.44 gives the 0.22 m
    // radius the tuning asks for.
    stone->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Ball* ball = stone->AddComponent<Ball>();
    ball->_rigidbody = stoneBody;
    ball->rotationRatio = s.rotationRatio;
    ball->_friction = s.friction;
    stone->SetActive(false);
    c->ball = ball;

    // The y of targetOffset is left out on purpose of standing: the target's origin goes to the
    // ground at y = 0, whatever the height of the stone's rest.
    const Vector3 targetAt = rest + Vector3{s.targetOffset.x, 0, s.targetOffset.z};
    GameObject* target = GameObject::Create("Target", root->transform());
    target->transform()->SetPosition({targetAt.x, 0, targetAt.z});
    SceneBuild::Box("TargetBody", target->transform(), {0, s.targetSize.y / 2, 0}, s.targetSize,
                    s.target, true, false);
    auto* targetBody = target->AddComponent<Rigidbody>();
    targetBody->SetMass(s.targetMass);
    auto* box = target->AddComponent<BoxCollider>();
    // The target's root is not scaled, so the collider is given in metres and raised by half its
    // height to match the visible body; its pivot stays at the foot.
    box->SetCenter({0, s.targetSize.y / 2, 0});
    box->SetSize(s.targetSize);
    // The fall check sits at the top: it reaches the ground only when the target lies down.
    GameObject* fall = GameObject::Create("CheckFall", target->transform());
    // For a 2.4 m target the box is centred at 2.04 and 0.48 high, so it spans 1.80 to 2.28 and
    // stays inside the body. It is a child and tips over with the target.
    fall->transform()->SetLocalPosition({0, s.targetSize.y * 0.85f, 0});
    auto* fallBox = fall->AddComponent<BoxCollider>();
    fallBox->SetSize({s.targetSize.x * 0.8f, s.targetSize.y * 0.2f, s.targetSize.z * 0.8f});
    fallBox->SetTrigger(true);
    c->checkFall = fall->AddComponent<CheckFall>();
    fall->SetActive(false);
    c->target = target->transform();
    c->targetBody = targetBody;
    // Read after the target is placed, so the challenge holds its upright pose; it has to be taken
    // again if the placement above moves.
    c->targetPos = target->transform()->position();
    c->targetRotation = {0, 0, 0};

    // The arrow: its frame turns it to face the throw (-x), its pivot swings about the frame's z.
    GameObject* arrow = GameObject::Create("Arrow", root->transform());
    arrow->transform()->SetPosition(rest);
    // After this half turn a positive pivot angle lifts the tip and a negative one dips it: the
    // default swing runs from 10 degrees under the throw line to 50 above it.
    arrow->transform()->SetEulerAngles({0, 180, 0});
    GameObject* pivot = GameObject::Create("ArrowPivot", arrow->transform());
    // Centred at half its length, so one end lies on the pivot and the arrow swings about its
    // tail. The head sits at the full length.
    SceneBuild::Box("Shaft", pivot->transform(), {s.arrowLength / 2, 0, 0}, {s.arrowLength, 0.08f, 0.08f}, s.arrow,
                    false, false);
    GameObject* head = GameObject::Create("ArrowHead", pivot->transform());
    head->transform()->SetLocalPosition({s.arrowLength, 0, 0});
    SceneBuild::Box("Tip", head->transform(), {0, 0, 0}, {0.22f, 0.22f, 0.08f}, s.arrow, false, false);
    auto* input = arrow->AddComponent<InputThrowBall>();
    input->arrowPivot = pivot->transform();
    input->arrowHead = head->transform();
    input->minAngle = s.minAngle;
    input->maxAngle = s.maxAngle;
    input->rotateTime = s.rotateTime;
    input->correctAngle = s.correctAngle;
    arrow->SetActive(false);
    c->inputThrowBall = input;

    c->playCanvas = ThrowButton(canvasRoot, d, name);
    // Found by name, so the text must match the one ThrowButton gives its button.
    c->playCanvas->transform()->Find("ThrowInput")->GetComponent<Button>()->onClick.Connect(
        [input] { input->OnThrow(); });
    return c;
}

FlipCardChallenge* BuildFlipCard(const Game16Def& d, Vector3 foot, Transform* canvasRoot, const std::string& name) {
    const CardDef& k = d.cards;
    auto* c = MakeChallenge<FlipCardChallenge>(d, name);
    GameObject* root = c->gameObject();
    // One bit, for the cards' layer, so a tap's ray can pick out cards and ignore the rest of the
    // scene.
    c->layerMask = 1u << Layers::kCards;
    GameObject* table = Table("CardTable", root->transform(), foot + k.tableOffset, k.tableSize, k.table).table;
    c->table = table->transform();
    c->tableStartPos = table->transform()->localPosition();
    // The finish place is counted from the table's own start, so sliding away is a shift of
    // tableFinishOffset: 3 m towards -x by default.
    c->tableFinishPos = c->tableStartPos + k.tableFinishOffset;
    c->cardsPos = k.cardsPos;
    const Color faces[] = {k.blue, k.green, k.red};
    for (size_t i = 0; i < k.cardsPos.size(); ++i) {
        GameObject* g = GameObject::Create("Card", table->transform());
        g->layer = Layers::kCards;
        // Cards 0 and 1 get type 0, 2 and 3 type 1, 4 and 5 type 2, then 6 and 7 start again at 0.
        // The number picks the painted face and becomes the CardType, so both must keep the same
        // order.
        const int type = static_cast<int>(i / 2) % 3;
        // The face on the card's own up side, the back under it: face down shows the back.
        SceneBuild::Box("Face", g->transform(), {0, k.cardSize.y * 0.26f, 0},
                        {k.cardSize.x * 0.94f, k.cardSize.y / 2, k.cardSize.z * 0.94f}, faces[type], false, false);
        // Face and back are thin boxes on either side of the middle. With a 0.04 m card each is
        // 0.02 thick and centred 0.0104 away, which leaves a hair's gap so that their inner sides
        // don't coincide.
        SceneBuild::Box("Back", g->transform(), {0, -k.cardSize.y * 0.26f, 0},
                        {k.cardSize.x, k.cardSize.y / 2, k.cardSize.z}, k.back, false, false);
        auto* body = g->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        // Twice the card's thickness, which gives a tap at a flat angle more to hit than the thin
        // card itself.
        g->AddComponent<BoxCollider>()->SetSize({k.cardSize.x, k.cardSize.y * 2, k.cardSize.z});
        auto* card = g->AddComponent<Card>();
        card->type = static_cast<Card::CardType>(type);
        card->jumpValue = k.jumpValue;
        card->flipTime = k.flipTime;
        c->cards.push_back(card);
    }
    // Called last, when both the cards and their places are filled in; the loop above gives the
    // cards no position of their own.
    c->SetupCards();
    RectTransform* panel = UiKit::MakePanel(name + "_Canvas", canvasRoot);
    UiKit::MakeHint("CardsHint", panel->transform(), {0.1f, 0.80f}, {0.9f, 0.86f}, d.scene.cardsHint, 56);
    panel->gameObject()->SetActive(false);
    c->canvas = panel->gameObject();
    return c;
}

/// The stones' tray on the table: a floor and four rims, all under one fading material, no collider.
Tray* BuildTray(Transform* table, const GonggiDef& k) {
    GameObject* g = GameObject::Create("Tray", table);
    g->transform()->SetLocalPosition(k.trayOffset);
    auto material = Material::Create(k.tray, ShadingMode::Transparent);
    const Vector3 size = k.traySize;
    // Held to half the shorter side, since a wider rim would give the front and back strips a
    // negative length. The default 0.05 is far below the limit of 0.425.
    const float rim = std::min(k.trayRim, std::min(size.x, size.z) / 2);
    const float floor = std::min(0.02f, size.y);
    SceneBuild::Box("TrayFloor", g->transform(), {0, floor / 2, 0}, {size.x, floor, size.z}, material, false, false);
    for (const float side : {-1.0f, 1.0f}) {
        SceneBuild::Box("TrayRim", g->transform(), {side * (size.x - rim) / 2, size.y / 2, 0}, {rim, size.y, size.z},
                        material, false, false);
        // Shortened by both side rims, 1.2 - 0.1 = 1.1 m, so the strips meet without overlapping.
        // Overlaps would show as darker corners while the transparent tray fades.
        SceneBuild::Box("TrayRim", g->transform(), {0, size.y / 2, side * (size.z - rim) / 2},
                        {size.x - 2 * rim, size.y, rim}, material, false, false);
    }
    auto* tray = g->AddComponent<Tray>();
    // The component gets the one material shared by floor and rims, so a single change of alpha
    // fades the whole tray.
    tray->material = material;
    return tray;
}

/// The hint hand: a palm with a finger pointing up, the fingertip at the rect's top middle; it catches no
/// touch, so a tap goes through it to the stone.
RectTransform* BuildHand(Transform* parent, const GonggiDef& k) {
    RectTransform* hand = UiKit::MakeAt("HandHint", parent, {0.5f, 0.5f}, k.handSize);
    // A soft shadow a little down and right of each part, so the white hand reads on a light table too.
    const Vector2 shadow{0.06f, -0.04f};
    // The shadow pass comes first, so the filled hand is drawn over it. On the default 140 by 220
    // hand the shadow lies 8.4 units to the right and 8.8 down.
    for (const bool fill : {false, true}) {
        const Vector2 at = fill ? Vector2{0, 0} : shadow;
        const Color colour = fill ? k.hand : k.handShadow;
        UiKit::MakeImage(UiKit::MakeBox("Finger", hand->transform(), Vector2{0.32f, 0.3f} + at, Vector2{0.68f, 1.0f} + at),
                         colour, true);
        UiKit::MakeImage(UiKit::MakeBox("Palm", hand->transform(), Vector2{0.0f, 0.0f} + at, Vector2{1.0f, 0.58f} + at),
                         colour, true);
    }
    return hand;
}

GonggiChallenge* BuildGonggi(const Game16Def& d, Vector3 foot, Transform* canvasRoot, const std::string& name) {
    const GonggiDef& k = d.gonggi;
    auto* c = MakeChallenge<GonggiChallenge>(d, name);
    GameObject* root = c->gameObject();
    c->layerMask = 1u << Layers::kStones;
    const TableParts parts = Table("StoneTable", root->transform(), foot + k.tableOffset, k.tableSize, k.table);
    // Only the board gets a collider, to catch the falling stones; the base is just seen. Size 1
    // covers the board because the box is scaled.
    parts.top->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    GameObject* table = parts.table;
    c->table = table;
    GameObject* drop = GameObject::Create("Drop", table->transform());
    drop->transform()->SetLocalPosition(k.dropOffset);
    c->drop = drop->transform();
    c->tray = BuildTray(table->transform(), k);
    for (size_t i = 0; i < k.startPos.size(); ++i) {
        // A material for each stone, so one can be lit without colouring the others; transparent,
        // so the stones can fade.
        auto material = Material::Create(k.stone, ShadingMode::Transparent);
        GameObject* g = SceneBuild::Primitive("Stone", table->transform(), PrimitiveType::Sphere, k.startPos[i],
                                              Vector3{1, 0.7f, 1} * (k.stoneRadius * 2), material, true, false);
        g->layer = Layers::kStones;
        auto* body = g->AddComponent<Rigidbody>();
        body->SetMass(k.stoneMass);
        body->SetKinematic(true);
        // Drag in both movement and spin slows the dropped stones soon, so they come to rest
        // instead of rolling on over the table.
        body->SetDrag(1.5f);
        body->SetAngularDrag(3);
        g->AddComponent<SphereCollider>()->SetRadius(0.5f);
        auto* stone = g->AddComponent<GonggiStone>();
        stone->material = material;
        stone->rb = body;
        c->gonggiStones.push_back(stone);
        // Stored in world space, although k.startPos is in the table's frame, and in the same
        // order as gonggiStones. Moving the table later would leave these behind.
        c->gonggiStartPos.push_back(g->transform()->position());
    }
    auto* shuffle = root->AddComponent<GonggiShuffle>();
    shuffle->highlightColor = k.highlight;
    shuffle->warningColor = k.warning;
    GameObject* pick = GameObject::Create("Pick", table->transform());
    // Fixed to the table, above it and on the camera's side, so a picked stone rises towards the
    // viewer.
    pick->transform()->SetLocalPosition(k.pickOffset);
    shuffle->pick = pick->transform();
    c->gonggiShuffle = shuffle;

    RectTransform* panel = UiKit::MakePanel(name + "_Canvas", canvasRoot);
    Button* throwButton = UiKit::MakeButton("ThrowStones", panel->transform(), {0.5f, kButtonY}, {460, 220},
                                            {0.98f, 0.42f, 0.2f, 0.95f}, d.scene.throwStonesLabel, 80);
    throwButton->onClick.Connect([c] { c->ThrowStones(); });
    // Switched off by itself, not just with the panel: showing the panel brings up the hint alone,
    // and the challenge must turn the button on when a throw is due.
    throwButton->gameObject()->SetActive(false);
    c->throwButton = throwButton->gameObject();
    UiKit::MakeHint("StonesHint", panel->transform(), {0.1f, 0.80f}, {0.9f, 0.86f}, d.scene.stonesHint, 56);
    c->stonesTutorial = panel->transform()->Find("StonesHint")->gameObject();
    RectTransform* hand = BuildHand(panel->transform(), k);
    hand->gameObject()->SetActive(false);
    // The shuffle gets the hand, since it knows which stone is lit; handGap is the distance it
    // keeps below that stone.
    shuffle->handTut = hand;
    shuffle->handGap = k.handGap;
    panel->gameObject()->SetActive(false);
    c->canvas = panel->gameObject();
    return c;
}

InputSlider* SpinSlider(const char* name, Transform* parent, float y, const Color& handle, float seconds) {
    RectTransform* bar = UiKit::MakeAt(name, parent, {0.5f, y}, {760, 70});
    UiKit::MakeImage(UiKit::MakeBox("Track", bar->transform(), {0, 0}, {1, 1}), {0.08f, 0.08f, 0.12f, 0.85f});
    Slider* slider = bar->gameObject()->AddComponent<Slider>();
    // The handle is moved by InputSlider over time. If the slider took touches, the player could
    // drag it to the right place.
    slider->interactable = false;
    slider->transition = SelectableTransition::None;
    RectTransform* knob = UiKit::MakeBox("Handle", bar->transform(), {0, 0}, {0, 1});
    // The knob's anchors span the bar's height and no width, so it is 40 units wide and 30 taller
    // than the 70 unit bar, 100 in all.
    knob->sizeDelta = {40, 30};
    UiKit::MakeImage(knob, handle);
    slider->handleRect = knob;
    auto* input = bar->gameObject()->AddComponent<InputSlider>();
    input->slider = slider;
    input->duration = seconds;
    return input;
}

SpinningTopChallenge* BuildSpinningTop(const Game16Def& d, Vector3 foot, Transform* canvasRoot,
                                       const std::string& name) {
    const SpinDef& k = d.spin;
    auto* c = MakeChallenge<SpinningTopChallenge>(d, name);
    GameObject* root = c->gameObject();
    c->rangeCorrectValue = k.rangeCorrectValue;
    c->desiredBallLaunchAngle = k.desiredBallLaunchAngle;
    c->tiltRatio = k.tiltRatio;
    c->forceValue = k.forceValue;
    c->forceAllowance = k.forceAllowance;
    const Vector3 at = foot + k.topOffset;
    GameObject* top = GameObject::Create("SpinningTop", root->transform());
    top->transform()->SetPosition(at);
    const auto paint = Material::Create(k.top);
    // Body and tip together fill topSize.y around the origin: for 0.5 m the body spans -0.10 to
    // 0.25 and the tip -0.25 to -0.05. The collider below, centred with the full size, therefore
    // fits both.
    SceneBuild::Primitive("Body", top->transform(), PrimitiveType::Sphere, {0, k.topSize.y * 0.15f, 0},
                          {k.topSize.x, k.topSize.y * 0.7f, k.topSize.z}, paint, true, false);
    SceneBuild::Box("Tip", top->transform(), {0, -k.topSize.y * 0.3f, 0},
                    {k.topSize.x * 0.2f, k.topSize.y * 0.4f, k.topSize.z * 0.2f}, paint, true, false);
    auto* body = top->AddComponent<Rigidbody>();
    body->SetMass(k.topMass);
    body->SetKinematic(true);
    body->SetAngularDrag(2);
    top->AddComponent<BoxCollider>()->SetSize(k.topSize);
    auto* spin = top->AddComponent<Spinning>();
    spin->rb = body;
    spin->moveRadius = k.moveRadius;
    spin->intervalTimeToMove = k.intervalTimeToMove;
    // The same point the top is placed at above; the two must agree for a repeated throw to start
    // from the post.
    spin->startPos = at;
    spin->startRotation = {0, 0, 0};
    top->SetActive(false);
    c->spinning = spin;
    Post(root->transform(), at - Vector3{0, k.topSize.y / 2, 0}, d.stone.standWidth, d.stone.stand);

    RectTransform* panel = UiKit::MakePanel(name + "_Canvas", canvasRoot);
    // Target and marker sweep at different speeds, 1.6 s and 0.9 s by default, so the gap between
    // them keeps changing and the player has to time the tap. Marker 0.55 against target 0.62 is
    // 0.07 apart, inside the default 0.1.
    c->correctIS = SpinSlider("SpinTarget", panel->transform(), 0.38f, k.target, k.targetSeconds);
    c->selectIS = SpinSlider("SpinMarker", panel->transform(), 0.33f, k.marker, k.markerSeconds);
    Button* spinButton = UiKit::MakeButton("SpinThrow", panel->transform(), {0.5f, kButtonY}, {460, 200},
                                           {0.98f, 0.42f, 0.2f, 0.95f}, d.scene.spinLabel, 80);
    spinButton->onClick.Connect([c] { c->Throw(); });
    panel->gameObject()->SetActive(false);
    c->playCanvas = panel->gameObject();
    return c;
}

Ddakji* Tile(const char* name, Transform* parent, const PaperDef& k, const Color& colour) {
    GameObject* g = SceneBuild::Box(name, parent, {0, 0, 0}, k.tileSize, colour, true, false);
    g->SetTag("Ddakji");
    // The folded paper's cross on both faces, a shade darker (in the tile's own units: it scales with it).
    const Color fold{colour.r * k.foldShade, colour.g * k.foldShade, colour.b * k.foldShade, colour.a};
    // The tile is a scaled box and its children scale with it: 0.52 of a 0.06 m tile is 0.0312,
    // just outside the face at 0.03, so the fold shows on both sides without flickering.
    for (const float face : {-0.52f, 0.52f})
        for (const float yaw : {45.0f, -45.0f})
            SceneBuild::Box("Fold", g->transform(), {0, face, 0}, {1.3f, 0.05f, 0.06f}, fold, false, false)
                ->transform()
                ->SetLocalEulerAngles({0, yaw, 0});
    auto* body = g->AddComponent<Rigidbody>();
    body->SetMass(k.tileMass);
    body->SetKinematic(true);
    // In the scaled box's own units, so the collider follows tileSize without a second number to
    // keep in step.
    g->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    auto* tile = g->AddComponent<Ddakji>();
    tile->rb = body;
    return tile;
}

DdakjiChallenge* BuildDdakji(const Game16Def& d, Vector3 foot, Transform* canvasRoot, const std::string& name) {
    const PaperDef& k = d.paper;
    auto* c = MakeChallenge<DdakjiChallenge>(d, name);
    GameObject* root = c->gameObject();
    c->forceRatio = k.forceRatio;
    c->goodThrowScale = k.goodThrowScale;
    c->redPaperPos = foot + k.tileOffset;
    // Counted from the red tile, so moving tileOffset takes the player's tile along: by default it
    // waits half a metre up and one metre behind.
    c->bluePaperPos = c->redPaperPos + k.blueOffset;
    c->redPaper = Tile("RedTile", root->transform(), k, k.red);
    c->redPaper->Place(c->redPaperPos, {0, 0, 0});
    c->bluePaper = Tile("BlueTile", root->transform(), k, k.blue);
    c->bluePaper->Place(c->bluePaperPos, {0, 0, 0});
    c->bluePaper->gameObject()->SetActive(false);
    GameObject* check = GameObject::Create("DdakjiCheckWin", root->transform());
    // Starts a little under the ground, so a tile lying flat is inside it: with the defaults the
    // centre is at 0.53 and the volume spans -0.07 to 1.13.
    check->transform()->SetPosition(c->redPaperPos + Vector3{0, k.checkSize.y / 2 - 0.1f, 0});
    auto* volume = check->AddComponent<BoxCollider>();
    volume->SetSize(k.checkSize);
    volume->SetTrigger(true);
    auto* win = check->AddComponent<DdakjiCheckWin>();
    win->ddakjiTarget = c->redPaper;
    check->SetActive(false);
    c->ddakjiCheckWin = win;

    RectTransform* panel = UiKit::MakePanel(name + "_Canvas", canvasRoot);
    auto* input = panel->gameObject()->AddComponent<InputThrowPaper>();
    input->greenRange = k.greenRange;
    input->rangeCorrectForce = k.rangeCorrectForce;
    input->pointSlider = SpinSlider("PaperAim", panel->transform(), 0.38f, Color::White(), k.aimSeconds);
    // Anchored with the very range the input gets, so the zone drawn is the zone judged: 0.4 to
    // 0.6 of the 760 unit bar is a strip 152 units wide.
    RectTransform* zone = UiKit::MakeBox("Green", input->pointSlider->transform(), {k.greenRange.x, 0.1f},
                                         {k.greenRange.y, 0.9f});
    input->point = UiKit::MakeImage(zone, input->greenColor);
    // The input hears of each change of the aim while the bar sweeps, and holds the zone's image
    // in `point` to work on.
    input->pointSlider->slider->onValueChanged.Connect([input](float v) { input->OnSliderChanged(v); });
    input->forceTargetSlider = SpinSlider("PaperTarget", panel->transform(), 0.41f, d.spin.target, k.targetSeconds);
    input->forceValueSlider = SpinSlider("PaperForce", panel->transform(), 0.36f, d.spin.marker, k.forceSeconds);
    Button* tap = UiKit::MakeButton("PaperTap", panel->transform(), {0.5f, kButtonY}, {460, 200},
                                    {0.98f, 0.42f, 0.2f, 0.95f}, d.scene.paperLabel, 80);
    // The panel has this one button, so the same call has to serve both the stop of the aim and
    // the stop of the force marker.
    tap->onClick.Connect([input] { input->Select(); });
    input->input = tap->gameObject();
    panel->gameObject()->SetActive(false);
    c->canvas = panel->gameObject();
    c->inputThrowPaper = input;
    return c;
}

ChallengeBase* BuildChallenge(const std::string& kind, const Game16Def& d, Vector3 foot, Transform* canvasRoot,
                              const std::string& name) {
    if (kind == "StoneThrowing") return BuildStoneThrowing(d, foot, canvasRoot, name);
    if (kind == "FlipCard") return BuildFlipCard(d, foot, canvasRoot, name);
    if (kind == "Gonggi") return BuildGonggi(d, foot, canvasRoot, name);
    if (kind == "SpinningTop") return BuildSpinningTop(d, foot, canvasRoot, name);
    if (kind == "Ddakji") return BuildDdakji(d, foot, canvasRoot, name);
    // A misspelt kind still gives a playable stage, so callers get a challenge and never null. The
    // object keeps the unknown kind in its name, which helps to find it in the log.
    Debug::LogWarning("Unknown challenge kind \"{}\"; stone throwing is played instead", kind);
    return BuildStoneThrowing(d, foot, canvasRoot, name);
}

VirtualCamera* VCam(const char* name, Transform* follow, Vector3 offset, Vector3 lookOffset, float fov) {
    GameObject* g = GameObject::Create(name);
    auto* v = g->AddComponent<VirtualCamera>();
    v->follow = follow;
    v->followOffset = offset;
    // Following and looking at the same object with fixed offsets keeps the view's angle constant
    // while that object moves.
    v->lookAt = follow;
    v->lookAtOffset = lookOffset;
    v->fieldOfView = fov;
    g->SetActive(false);
    return v;
}

CameraController* BuildCameras(const Game16Def& d, Transform* player) {
    const CameraDef& c = d.camera;
    const Vector3 at = player->position();
    Camera* cam = SceneBuild::MainCamera(at + c.playOffset, at + c.lookOffset, c.fieldOfView, d.scene.sky);
    auto* brain = cam->gameObject()->AddComponent<CameraBrain>();
    GameObject* g = GameObject::Create("CameraController");
    auto* control = g->AddComponent<CameraController>();
    control->brain = brain;
    // The confetti is taken to be the main camera's first child; without a child the pointer is
    // left as it was and nothing is guessed.
    if (cam->transform()->childCount() > 0) control->confetiEffect = cam->transform()->GetChild(0)->gameObject();
    const float f = c.fieldOfView;
    const Vector3 lookUp{0, 1, 0};
    // Slots are picked by the CamType value, so the order of these lines is free, but a new camera
    // type needs its own slot filled here.
    control->camPos[static_cast<int>(CamType::Start)] = VCam("CamStart", player, c.startOffset, c.startLook, f);
    control->camPos[static_cast<int>(CamType::Play)] = VCam("CamPlay", player, c.playOffset, c.lookOffset, f);
    const StoneDef& s = d.stone;
    // Offsets add the set's place to the camera's: with the defaults the camera is at (0, 3.5, -1)
    // and looks at (-5.5, 2, 1.5), both from the checkpoint's foot. The player is only the first
    // object followed; each challenge carries an anchor at that foot for an exact frame.
    control->camPos[static_cast<int>(CamType::ThrowChallenge)] =
        VCam("CamThrow", player, s.ballOffset + c.throwOffset, s.ballOffset + c.throwLook, f);
    const Vector3 table = d.cards.tableOffset;
    control->camPos[static_cast<int>(CamType::FlipCardChallenge)] =
        VCam("CamCards", player, table + c.cardsOffset, table + c.cardsLook, f);
    control->camPos[static_cast<int>(CamType::GonggiChallenge)] = VCam(
        "CamStones", player, d.gonggi.tableOffset + c.gonggiOffset, d.gonggi.tableOffset + c.gonggiLook, f);
    control->camPos[static_cast<int>(CamType::SpinningChallenge)] =
        VCam("CamSpin", player, d.spin.topOffset + c.spinOffset, d.spin.topOffset + c.spinLook, f);
    control->camPos[static_cast<int>(CamType::DdakjiChallenge)] =
        VCam("CamPaper", player, d.paper.tileOffset + c.paperOffset, d.paper.tileOffset + c.paperLook, f);
    control->camPos[static_cast<int>(CamType::Win)] = VCam("CamWin", player, c.winOffset, lookUp, f);
    return control;
}

PanelBase* BuildPlayPanel(Transform* root, const Game16Def& d, Game16Control* control) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<PanelBase>();

    RectTransform* clock = UiKit::MakeAt("ChallengeClock", play->transform(), {0.5f, 0.93f}, {380, 150});
    UiKit::MakeBacking(clock);
    auto* view = clock->gameObject()->AddComponent<CountdownView>();
    view->timeText = UiKit::MakeText(UiKit::MakePanel("Time", clock->transform()), "00:00", 96, Color::White());
    view->audioSource = Loop(clock->gameObject(), "tick_loop", true);
    clock->gameObject()->SetActive(false);
    // Must be set before the challenges are built, as each of them copies this pointer.
    control->countdownView = view;

    // Under the booster button and over the group's marker: "Start" at its full width touches neither.
    RectTransform* count = UiKit::MakeAt("StartCountdown", play->transform(), {0.5f, 0.58f}, {600, 240});
    // On the shared backing, so the count reads over the track and the crowd.
    UiKit::MakeBacking(count);
    auto* start = count->gameObject()->AddComponent<CountdownPlay>();
    start->text = UiKit::MakeText(UiKit::MakePanel("Number", count->transform()), "3", 200, d.scene.countdownText);
    start->text->outlineWidth = 4;
    start->startWord = d.scene.startWord;
    start->audioSource = Loop(count->gameObject(), "jingle", false);
    count->gameObject()->SetActive(false);
    control->countdownPlay = start;

    // The seconds are captured by value, so the callback holds no reference to the definition. The
    // name is shared with the booster on the start screen, so both stand for one booster.
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kBoosterName, "+", "TIME", {390, 420},
                                                      BoosterButtonDef::Load(),
                                                      [s = d.boosterIncrease] { AddMoreTime(s); });
    // Stays off until OnActive shows it in place of the start panel.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game16Def& d = Game16Def::Current();
    // The controller comes first because the parts below are stored in it as they are made.
    Game16Control* control = SceneBuild::BeginLevel<Game16Control>("Game16Control");
    control->startCount = d.run.startCount;
    control->startWait = d.run.startWait;
    control->winDelay = d.sequence.winDelay;
    control->loseDelay = d.sequence.loseDelay;
    control->reviveIncrease = d.reviveIncrease;

    // Set before either group exists, so no contact between them can slip in; the controller's
    // OnDestroy takes it back.
    Game16Control::IgnoreGroupLayers(true);

    BuildWorld(d);
    PlayerController* player = BuildPlayerGroup(d);
    control->playerController = player;
    control->botSixLegs = BuildRivalGroup(d);
    BuildCheckPoints(d);
    CameraController* cameras = BuildCameras(d, player->characterMovement->transform());
    control->cameraController = cameras;
    player->cameraController = cameras;

    Canvas* canvas = UiKit::MakeCanvas("Game16Canvas", 10);
    control->PanelInGame = BuildPlayPanel(canvas->transform(), d, control);

    const ChallengeListDef& lists = d.challenges;
    const float laneX = d.run.playerPath.empty() ? 0 : d.run.playerPath.front().x;
    int n = 0;
    // Builds one set at its stage's checkpoint and gives it the shared clock and cameras. The
    // counter runs on over all stages, so two sets of one kind still get different names, such as
    // Challenge1_StoneThrowing and Challenge2_StoneThrowing.
    auto make = [&](const std::string& kind, int stage) {
        const Vector3 foot{laneX, 0, Axis(d.run.checkPoints, stage)};
        ChallengeBase* c =
            BuildChallenge(kind, d, foot, canvas->transform(), "Challenge" + std::to_string(++n) + "_" + kind);
        c->countdownView = control->countdownView;
        c->cameraController = cameras;
        GameObject* anchor = GameObject::Create("CameraAnchor", c->transform());
        // The checkpoint's centre on the ground, not where the group happens to stop: contact
        // starts short of the centre, and a camera tied to the figure would shift by that much.
        anchor->transform()->SetPosition(foot);
        c->cameraAnchor = anchor->transform();
        return c;
    };
    // All alternatives of a stage are built on the same spot; the controller's Pick later leaves
    // one of them active, so they don't overlap in play.
    for (const std::string& k : lists.challenge1) control->challenge1.push_back(make(k, 0));
    for (const std::string& k : lists.challenge2) control->challenge2.push_back(make(k, 1));
    control->challenge3 = make(lists.challenge3, 2);

    HomeScreenDef home;
    home.title = d.scene.title;
    home.controller = control;
    // Added after the play and challenge panels on the same canvas, so it lies over them; the
    // revive offer below comes last for the same reason.
    HomeScreen startScreen = HomeKit::BuildStartScreen(canvas->transform(), home);
    if (startScreen.boosterContainer)
        BoosterKit::AddPreGameBooster<ActionBooster>(startScreen.boosterContainer, "+", "TIME", {0, 0},
                                                     BoosterButtonDef::Load(), kBoosterName,
                                                     [s = d.boosterIncrease] {
                                                         // Marks the run as started with a booster, then adds
                                                         // the same time as the in-game button. OnInit clears
                                                         // this mark, so it has to be set after that.
                                                         GamePlayControl::IsStartWithBooster = true;
                                                         AddMoreTime(s);
                                                     },
                                                     false);
    ReviveKit::AddReviveOffer(canvas->transform());
}

// Binds the scene's index and name to BuildScene and names Game16Autopilot as the type that can
// play the level by itself.
void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game16Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game16
