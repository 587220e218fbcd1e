// The marbles game's scene: a walled sandy field with a hole, the player and the opponent at the throw
// line, the guard at the side, the camera poses, and the screens with both ball counters.
#include "games/game4/Game4Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidDressing.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/EffectPrefab.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game4/Ball.h"
#include "games/game4/BotController.h"
#include "games/game4/CameraControl.h"
#include "games/game4/EnemyController.h"
#include "games/game4/Game4Autopilot.h"
#include "games/game4/Game4Control.h"
#include "games/game4/Game4Def.h"
#include "games/game4/InputThrowBall.h"
#include "games/game4/PanelInGame.h"
#include "games/game4/PlayerControl.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"

#include <memory>
#include <string>

namespace Game4 {

namespace {

// Both the in-game and the pre-game booster are registered under this one name, so the two uses
// must stay the same.
constexpr const char* kBoosterName = "AddDirectionBall";
/// Dots each counter holds: the most balls a side can have (five, and a booster's).
constexpr int kMaxDots = 6;
/// Thickness of the ground slab, world units (deeper than the hole).
constexpr float kGroundDepth = 0.4f;
/// The field reaches this far behind the throw line, where the figures stand.
constexpr float kBehindLine = 2;

/// The ball looks and physics, made once and shared by every ball of the scene.
struct BallLook {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> player;
    std::shared_ptr<Material> enemy;
    BallDef def;
    // Comes from the field's definition, not the ball's, so it is carried beside def.
    float belowY = -2;
    PhysicMaterial surface;
};
using Look = std::shared_ptr<const BallLook>;
/// Where spare balls wait: under the ground and behind the camera.
constexpr float kParkY = -50;
constexpr float kParkZ = -40;

// Builds a complete ball that does not move yet: it is kinematic, and whoever throws or places it
// must switch that off before physics can act on it.
Ball* MakeBall(const BallLook& look, const Vector3& at, bool enemy, float mass) {
    GameObject* g = GameObject::Create(enemy ? "EnemyBall" : "PlayerBall");
    g->transform()->SetPosition(at);
    // The shared mesh has radius 0.5, so a scale of twice the wanted radius gives the right size:
    // radius 0.12 makes scale 0.24, and 0.5 * 0.24 = 0.12. The collider's radius is 0.5 too, so it
    // grows with the mesh and must change together with it.
    g->transform()->SetLocalScale(Vector3(2 * look.def.radius));
    g->AddComponent<MeshFilter>()->mesh = look.mesh;
    g->AddComponent<MeshRenderer>()->SetMaterial(enemy ? look.enemy : look.player);
    auto* col = g->AddComponent<SphereCollider>();
    col->SetRadius(0.5f);
    col->SetMaterial(look.surface);
    auto* body = g->AddComponent<Rigidbody>();
    body->SetMass(mass);
    // Without this a parked ball would fall from its parking place as soon as the scene runs.
    body->SetKinematic(true);
    body->SetAngularDrag(0.5f);
    Ball* ball = g->AddComponent<Ball>();
    ball->isEnemy = enemy;
    ball->_rigidbody = body;
    ball->_watchDelay = look.def.watchDelay;
    ball->_restSpeed = look.def.restSpeed;
    ball->_watchLimit = look.def.watchLimit;
    ball->_belowY = look.belowY;
    FakeFriction* f = g->AddComponent<FakeFriction>();
    f->_friction = look.def.friction;
    f->_rigidbody = body;
    return ball;
}

/// Balls made with the scene and parked out of sight behind the camera, kinematic (so they count as at
/// rest), so a turn takes one instead of building it mid-play; an empty pool builds one.
struct BallPool {
    Look look;
    bool enemy = false;
    float mass = 1;
    std::vector<Ball*> spare;

    // Builds all the balls at once, parked in a row along x one unit apart: ten balls stand at x 0
    // to 9. A count of zero is fine, as Take then builds each ball on demand.
    BallPool(Look l, bool isEnemy, float ballMass, int count)
        : look(std::move(l)), enemy(isEnemy), mass(ballMass) {
        spare.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            spare.push_back(MakeBall(*look, {static_cast<float>(i), kParkY, kParkZ}, enemy, mass));
    }
    // Hands out the last spare ball and forgets it; nothing puts a ball back, so the pool only
    // shrinks. Either way the caller gets a kinematic ball at the given point, so it need not know
    // whether the ball was spare or new.
    Ball* Take(const Vector3& at) {
        if (spare.empty()) return MakeBall(*look, at, enemy, mass);
        Ball* b = spare.back();
        spare.pop_back();
        b->transform()->SetPosition(at);
        return b;
    }
};

// Wraps a pool as the plain function the throwers call. The closure shares ownership of the pool,
// which therefore lives as long as any copy of the function does.
std::function<Ball*(const Vector3&)> Balls(const std::shared_ptr<BallPool>& pool) {
    return [pool](const Vector3& at) { return pool->Take(at); };
}
/// A pre-placed opponent ball lies where it is put until a throw knocks it.
std::function<Ball*(const Vector3&)> PlacedBalls(Look look) {
    return [look](const Vector3& at) {
        Ball* b = MakeBall(*look, at, true, look->def.enemyMass);
        b->isPlaced = true;
        // MakeBall leaves the ball kinematic, and no throw will release this one, so it is
        // released here and can settle and be hit.
        b->_rigidbody->SetKinematic(false);
        return b;
    };
}

// Static and sliding friction get the same value. BuildScene gives the balls this same material,
// so the field's friction, bounce and rolling settings act on both sides of a contact.
PhysicMaterial Surface(const FieldDef& f) {
    PhysicMaterial m;
    m.dynamicFriction = m.staticFriction = f.friction;
    m.bounciness = f.bounciness;
    m.rollingFriction = f.rollingFriction;
    return m;
}

// A drawn box with a collider. The Ground tag goes on the slabs and the hole's floor but not on
// the walls, so contact code can tell a floor from a wall.
GameObject* Solid(const std::string& name, const Vector3& centre, const Vector3& size, const Color& color,
                  const PhysicMaterial& surface, bool ground) {
    GameObject* g = SceneBuild::Box(name, nullptr, centre, size, color);
    auto* col = g->AddComponent<BoxCollider>();
    col->SetMaterial(surface);
    if (ground) g->SetTag("Ground");
    return g;
}

/// The ground with a square opening over the hole, the hole's floor and its counting volume, and the
/// walls round the field. Returns the hole's transform.
Transform* BuildField(const FieldDef& f, float ballRadius) {
    const PhysicMaterial surface = Surface(f);
    // Half the opening. With the default field the hole is centred at z 6 with h 0.3, so the
    // opening runs from -0.3 to 0.3 in x and from 5.7 to 6.3 in z, and the four slabs below must
    // meet exactly at those edges.
    const float h = f.holeSize / 2;
    const Vector3 hole = f.hole;
    const float zMin = -kBehindLine;
    const float zMax = f.length;
    // Half a slab below zero puts the top of the ground at y 0, the height that the walls, the
    // hole and the ball positions are measured from.
    const float y = -kGroundDepth / 2;
    const float left = -f.width / 2;
    const float right = f.width / 2;
    // Left and right of the opening, the whole length; before and behind it, the opening's width.
    Solid("GroundL", {(left + hole.x - h) / 2, y, (zMin + zMax) / 2},
          {hole.x - h - left, kGroundDepth, zMax - zMin}, f.groundColor, surface, true);
    // Mirrors GroundL. By default this slab is 2.7 wide with its centre at x 1.65, so it covers
    // 0.3 to 3. A hole that reached past the field's edge would make the width negative.
    Solid("GroundR", {(right + hole.x + h) / 2, y, (zMin + zMax) / 2},
          {right - hole.x - h, kGroundDepth, zMax - zMin}, f.groundColor, surface, true);
    // Fills the strip in front of the hole between the two side slabs: by default its centre is at
    // z 1.85 and its length is 7.7, from -2 to 5.7. GroundFar does the same from 6.3 to 10.
    Solid("GroundNear", {hole.x, y, (zMin + hole.z - h) / 2}, {2 * h, kGroundDepth, hole.z - h - zMin},
          f.groundColor, surface, true);
    Solid("GroundFar", {hole.x, y, (zMax + hole.z + h) / 2}, {2 * h, kGroundDepth, zMax - hole.z - h},
          f.groundColor, surface, true);
    // The box is 0.1 thick and its centre lies 0.05 under the hole's depth, so its top is exactly
    // at -holeDepth. It counts as ground, so a sunk ball still lies on something tagged Ground.
    Solid("HoleFloor", {hole.x, -f.holeDepth - 0.05f, hole.z}, {2 * h, 0.1f, 2 * h}, f.holeColor, surface,
          true);
    // Dark sides inside the opening, drawn only.
    SceneBuild::Box("HoleSides", nullptr, {hole.x, -f.holeDepth / 2, hole.z},
                    {2 * h - 0.01f, f.holeDepth, 2 * h - 0.01f},
                    Material::Create(f.holeColor, ShadingMode::Unlit));

    // Counts a ball sunk into the hole, not one rolling over its opening.
    GameObject* volume = GameObject::Create("Hole");
    volume->SetTag("Hole");
    // The volume runs from the hole's floor up to 0.06 below the ground. At depth 0.14 the centre
    // is at -0.10 and the height is 0.08, so it spans -0.14 to -0.06; a ball of radius 0.12 on the
    // floor has its bottom at -0.14 and so is inside. The sides are drawn in by 0.02 each.
    volume->transform()->SetPosition({hole.x, -f.holeDepth / 2 - 0.03f, hole.z});
    auto* trigger = volume->AddComponent<BoxCollider>();
    trigger->SetSize({2 * h - 0.04f, f.holeDepth - 0.06f, 2 * h - 0.04f});
    // A trigger reports overlaps without pushing back, so the ball can sink through it to the
    // floor.
    trigger->SetTrigger(true);
    volume->isStatic = true;

    // The hole's reference point: a pre-placed ball 0.5 below it rests on the hole's floor.
    GameObject* point = GameObject::Create("HolePoint");
    // With depth 0.14 and radius 0.12 the point is at y 0.48. A ball 0.5 lower has its centre at
    // -0.02 and its bottom at -0.14, level with the floor. The 0.5 must match the drop used where
    // the balls are placed.
    point->transform()->SetPosition({hole.x, 0.5f - f.holeDepth + ballRadius, hole.z});

    // The inner faces of the walls are flush with the field's edges. The side walls are longer by
    // one thickness at each end, which closes the corners, so the near and far walls need only the
    // field's own width.
    const float wall = 0.2f;
    const float wy = f.wallHeight / 2;
    Solid("WallL", {left - wall / 2, wy, (zMin + zMax) / 2}, {wall, f.wallHeight, zMax - zMin + 2 * wall},
          f.wallColor, surface, false);
    Solid("WallR", {right + wall / 2, wy, (zMin + zMax) / 2}, {wall, f.wallHeight, zMax - zMin + 2 * wall},
          f.wallColor, surface, false);
    Solid("WallFar", {0, wy, zMax + wall / 2}, {f.width, f.wallHeight, wall}, f.wallColor, surface, false);
    Solid("WallNear", {0, wy, zMin - wall / 2}, {f.width, f.wallHeight, wall}, f.wallColor, surface, false);
    // Its top is at -0.4, level with the underside of the ground slabs. It gets no collider here,
    // so it does not hold up a ball that has left the field, which can go on falling to belowY.
    SceneBuild::Box("Outside", nullptr, {0, -kGroundDepth - 0.5f, f.length / 2}, {80, 1, 80}, f.outsideColor);
    return point->transform();
}

// Returns null when the prefab cannot be instantiated. The callers store the result unchecked, so
// bloodPS may be null on either figure.
BloodPS* Pool(const std::string& name) {
    GameObject* p = GameObject::Instantiate(BloodPS::Prefab());
    if (!p) return nullptr;
    p->name = name + "_BloodPool";
    return p->GetComponent<BloodPS>();
}

// Builds the player's figure and copies its tuning into PlayerControl. The links to the opponent
// and to the input object are still missing on return; BuildScene sets them once those exist.
PlayerControl* BuildPlayer(const Game4Def& d, const std::shared_ptr<BallPool>& balls) {
    GameObject* g = SceneBuild::PlayerFigure(d.figures.playerTop);
    g->transform()->SetPosition(d.figures.player);
    PlayerMarker::Add(g);
    PlayerControl* p = g->AddComponent<PlayerControl>();
    p->_skin = g->GetComponent<CharacterSkin>();
    p->_animator = g->GetComponent<Animator>();
    p->body = g->transform();
    p->_fxBlood = SceneBuild::BloodSplash("Player");
    p->bloodPS = Pool("Player");
    p->desiredBallLaunchAngle = d.player.launchAngle;
    p->_maxDragY = d.player.maxDragY;
    p->_nextBallDelay = d.player.nextBallDelay;
    p->_reviveDelay = d.sequence.reviveDelay;
    p->_posCreateBall = d.player.ballPosition;
    p->_totalBallCharacter = d.ballsPerSide;
    // Turns are counted for both sides together: three balls each make six turns.
    p->_totalTurnBall = 2 * d.ballsPerSide;
    p->_makeBall = Balls(balls);
    return p;
}

BotController* BuildBot(const Game4Def& d, const Look& ballLook, const std::shared_ptr<BallPool>& balls) {
    HumanoidDef look = HumanoidDef::Default();
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = d.figures.enemyTop;
    look.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = d.figures.enemyTrousers;
    HumanoidOptions options;
    options.name = "Opponent";
    options.number = 218;
    GameObject* g = HumanoidBuilder::Build(look, options);
    g->transform()->SetPosition(d.figures.enemy);
    BotController* bot = g->AddComponent<BotController>();
    bot->animator = g->GetComponent<Animator>();
    bot->characterSkin = g->GetComponent<CharacterSkin>();
    // Adds the skin component only if the builder did not, so the controller always has one.
    if (!bot->characterSkin) bot->characterSkin = g->AddComponent<CharacterSkin>();
    bot->body = g->transform();
    bot->fxBlood = SceneBuild::BloodSplash("Opponent");
    bot->bloodPS = Pool("Opponent");
    bot->_releaseDelay = d.bot.releaseDelay;
    // The ball in the hand is a drawn copy, not one from the pool. A figure without a humanoid or
    // a right-hand bone simply gets none, and ballInHand is then left unset.
    if (Humanoid* h = g->GetComponent<Humanoid>())
        if (Transform* hand = h->Bone(HumanBone::HandR)) {
            GameObject* inHand =
                SceneBuild::Primitive("BallInHand", hand, PrimitiveType::Sphere, {0, -0.08f, 0},
                                      Vector3(2 * d.ball.radius), ballLook->enemy, false, false);
            // Starts hidden, so the opponent's hand is empty when the scene opens.
            inHand->SetActive(false);
            bot->ballInHand = inHand;
        }
    // BallFly holds the aim and the force and draws from the opponent's pool, while the bot keeps
    // only the release delay and a pointer to it. The ball therefore starts at posCreateBall, not
    // at the hand bone.
    BallFly* fly = g->AddComponent<BallFly>();
    fly->posCreateBall = d.bot.ballPosition;
    fly->desiredBallLaunchAngle = d.bot.launchAngle;
    fly->tiltRatio = d.bot.tiltRatio;
    fly->forceValue = d.bot.forceValue;
    fly->forceAllowance = d.bot.forceAllowance;
    fly->_makeBall = Balls(balls);
    bot->ballFly = fly;
    return bot;
}

// The guard has no ball and takes no turns. By default it stands at x 3.6, just outside the right
// wall, whose outer face is at 3.2.
EnemyController* BuildGuard(const Game4Def& d) {
    HumanoidDef look = HumanoidDef::Default();
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = d.figures.guardColor;
    look.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = d.figures.guardColor;
    look.colors[static_cast<size_t>(HumanoidSlot::Shoes)] = {0.08f, 0.08f, 0.08f, 1};
    HumanoidOptions options;
    options.name = "Guard";
    options.controller = "guard";
    GameObject* g = HumanoidBuilder::Build(look, options);
    g->transform()->SetPosition(d.figures.guard);
    g->transform()->SetEulerAngles({0, d.figures.guardYaw, 0});
    // The gun and the mask are attached to the humanoid, so both are left out if the figure has
    // none.
    if (Humanoid* h = g->GetComponent<Humanoid>()) {
        HumanoidDressing::AddGun(*h);
        HumanoidDressing::AddMask(*h, {0.06f, 0.06f, 0.07f, 1}, {0.95f, 0.95f, 0.95f, 1});
    }
    EnemyController* guard = g->AddComponent<EnemyController>();
    guard->_anim = g->GetComponent<Animator>();
    guard->_gunDelay = d.sequence.gunDelay;
    return guard;
}

// The camera itself starts in the start pose, so no blend is needed at the opening. The other
// poses are empty objects that only hold a position and a direction.
CameraControl* BuildCamera(const Game4Def& d, Game4Control* control) {
    Camera* cam = SceneBuild::MainCamera(d.camera.poses[0].position, d.camera.poses[0].lookAt,
                                         d.camera.fieldOfView, d.field.skyColor);
    CameraControl* rig = cam->gameObject()->AddComponent<CameraControl>();
    // Needs one name for each pose, as the loop below indexes it by the size of poses.
    static const char* const kPoseNames[] = {"CamStart", "CamPlay", "CamWin", "CamLose"};
    for (size_t i = 0; i < d.camera.poses.size(); ++i) {
        GameObject* pose = GameObject::Create(kPoseNames[i]);
        pose->transform()->SetPosition(d.camera.poses[i].position);
        // Must come after SetPosition, because the direction is worked out from where the object
        // stands.
        pose->transform()->LookAt(d.camera.poses[i].lookAt);
        control->camPositions.push_back(pose->transform());
    }
    // Index 2 is CameraPosType::Win; the list has to be filled before this line.
    rig->_posCamWinLose = control->camPositions[2];
    return rig;
}

UIProgressCountBall* BuildCounter(const std::string& name, Transform* parent, Vector2 anchor,
                                  const Color& color, const char* label) {
    RectTransform* box = UiKit::MakeAt(name, parent, anchor, {460, 200});
    UiKit::MakeBacking(box);
    UIProgressCountBall* counter = box->gameObject()->AddComponent<UIProgressCountBall>();
    Text* title = UiKit::MakeText(UiKit::MakeBox("Label", box->transform(), {0.05f, 0.62f}, {0.65f, 0.98f}),
                                  label, 44, Color::White());
    // The texts ignore touches, so they do not get in the way of a press meant for something else.
    title->raycastTarget = false;
    counter->_scoreText = UiKit::MakeText(
        UiKit::MakeBox("Score", box->transform(), {0.65f, 0.55f}, {0.95f, 1}), "0", 80, color);
    counter->_scoreText->raycastTarget = false;
    // All six dots are made whatever the number of balls in play. Their centres run from 0.12 to
    // 0.88 of the width, so the row is centred; in a box 460 wide they are about 70 apart and 56
    // wide, which leaves a gap of about 14.
    for (int i = 0; i < kMaxDots; ++i) {
        RectTransform* dot =
            UiKit::MakeAt("Dot" + std::to_string(i), box->transform(), {0.12f + 0.152f * i, 0.3f}, {56, 56});
        UiKit::MakeImage(dot, {0.25f, 0.25f, 0.3f, 1}, true);
        // The coloured mark covers the middle 80% of the dot, so the dark dot still shows as a rim
        // round it.
        UiKit::MakeImage(UiKit::MakeBox("Mark", dot->transform(), {0.1f, 0.1f}, {0.9f, 0.9f}), color, true);
        counter->_allDots.push_back(dot->transform());
    }
    return counter;
}

// Assigns the amount instead of adding to it, so two calls in a row leave the later amount, not
// the sum. Does nothing when there is no player in the scene.
void AddBalls(int amount) {
    if (PlayerControl* p = PlayerControl::I()) p->AmountCheatBall = amount;
}

Game4::PanelInGame* BuildPlayPanel(Transform* root, const Game4Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game4::PanelInGame>();
    panel->_uIProgressCountBall =
        BuildCounter("CounterPlayer", play->transform(), {0.27f, 0.91f}, d.ball.playerColor, "YOU");
    panel->_uIProgressCountBallEnemy =
        BuildCounter("CounterEnemy", play->transform(), {0.73f, 0.91f}, d.ball.enemyColor, "RIVAL");
    // Copied so that the button's callback holds its own number and no reference to d.
    const int amount = d.boosterAmount;
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kBoosterName, "+1", "BALL",
                                                      {390, 470}, BoosterButtonDef::Load(), [amount] {
                                                          // The amount is set first, so it is already in place
                                                          // when SetBoosterInGame runs.
                                                          AddBalls(amount);
                                                          if (PlayerControl* p = PlayerControl::I())
                                                              p->SetBoosterInGame();
                                                      });
    // The play panel stays hidden at first, and the throw hint, being its child, with it.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

void BuildScene(Scene&) {
    const Game4Def& d = Game4Def::Current();
    // The look must be complete before it is used below: the pools build their balls at once and
    // copy these values, so a later change would not reach balls already made.
    auto look = std::make_shared<BallLook>();
    look->mesh = Mesh::CreateSphere(0.5f, 16, 10);
    look->player = Material::Create(d.ball.playerColor);
    look->enemy = Material::Create(d.ball.enemyColor);
    look->def = d.ball;
    look->belowY = d.field.belowY;
    look->surface = Surface(d.field);

    Game4Control* control = SceneBuild::BeginLevel<Game4Control>("Game4Control");
    control->_allLevels = d.levels;
    control->_randomPosEnemyX = d.bot.randomPosX;
    control->_randomPosEnemyZ = d.bot.randomPosZ;
    control->_blendSeconds = d.camera.blendSeconds;
    control->_settleLimit = d.ball.watchLimit;
    control->_sequence = d.sequence;
    control->_makeEnemyBall = PlacedBalls(look);
    control->_posHole = BuildField(d.field, d.ball.radius);

    // Each side's balls: a full set and both boosters' extra, twice over for the revive's new set.
    const int perSide = 2 * (d.ballsPerSide + 2 * d.boosterAmount);
    PlayerControl* player =
        BuildPlayer(d, std::make_shared<BallPool>(look, false, d.ball.playerMass, perSide));
    control->_playerControl = player;
    control->_botController =
        BuildBot(d, look, std::make_shared<BallPool>(look, true, d.ball.enemyMass, perSide));
    // Can only be linked here, as the player is built before the opponent.
    player->botController = control->_botController;
    control->_enemyController = BuildGuard(d);
    control->_cameraControl = BuildCamera(d, control);

    InputThrowBall* input = GameObject::Create("InputThrowBall")->AddComponent<InputThrowBall>();
    // The same point where PlayerControl makes its ball, so the area that catches the finger lies
    // over the waiting ball.
    input->ballPos = d.player.ballPosition;
    input->regionRadius = d.player.regionRadius;
    player->inputThrowBall = input;
    control->inputThrowBall = input;

    Canvas* canvas = UiKit::MakeCanvas("Game4Canvas", 10);
    Game4::PanelInGame* panel = BuildPlayPanel(canvas->transform(), d);
    control->PanelInGame = panel;
    // MakeHint returns an inner element, so the code climbs to its parent: hiding that object
    // hides the whole hint and not just its text.
    GameObject* hint =
        // Over the sky beyond the field, clear of both throwers, the hole and the booster on its right.
        UiKit::MakeHint("ThrowHint", panel->transform(), {0.05f, 0.70f}, {0.70f, 0.77f}, d.hint, 44)
            ->transform()
            ->parent()
            ->gameObject();
    hint->SetActive(false);
    input->tutorial = hint;

    HomeScreenDef home;
    home.title = "THROW BALL";
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    // The start screen may come without a booster container; the pre-game booster is then left out
    // and the rest of the scene is unaffected.
    if (start.boosterContainer) {
        const int amount = d.boosterAmount;
        // Before the game only the amount is stored; unlike the in-game button, this one does not
        // call SetBoosterInGame.
        BoosterKit::AddPreGameBooster<ActionBooster>(
            start.boosterContainer, "+1", "BALL", {0, 0}, BoosterButtonDef::Load(), kBoosterName,
            [amount] { AddBalls(amount); }, true);
    }
    ReviveKit::AddReviveOffer(canvas->transform());
}

// Passes BuildScene as a callback together with the scene's index and name, and names
// Game4Autopilot as the level's autopilot type.
void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game4Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game4
