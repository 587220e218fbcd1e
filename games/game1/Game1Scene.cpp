// The doll game's scene: the course root (player, runners, start) that a first-time player finds moved,
// the doll with its view cone and guards at the far end, three camera shots and the screens.
#include "games/game1/Game1Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/boosters/UIHolderBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidDressing.h"
#include "engine/base/Random.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "games/common/FieldOfView.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game1/AIPlayer.h"
#include "games/game1/AnimRedWarning.h"
#include "games/game1/EnemyShooter.h"
#include "games/game1/Game1Autopilot.h"
#include "games/game1/Game1Control.h"
#include "games/game1/Game1Def.h"
#include "games/game1/Game1Maps.h"
#include "games/game1/Layers.h"
#include "games/game1/MapLoader.h"
#include "games/game1/PanelBegin.h"
#include "games/game1/PlayerController.h"
#include "games/game1/UiManager.h"
#include "games/game1/camfollow.h"
#include "games/game1/enemCtr.h"
#include "ui/home/HomeKit.h"
#include "ui/home/PanelStart.h"
#include "ui/home/UIRoundBar.h"
#include "ui/skins/CharacterSkin.h"
#include "ui/skins/SkinKit.h"

#include <array>

namespace Game1 {

namespace {

/// The speed boosters, before the level and once during it; the two gains stack.
constexpr const char* kBoosterName = "IncreaseSpeed";

/// The boosters' effect: the player's moveSpeed x factor.
void MoreSpeed(float factor) {
    // Multiplies the value already there, so the order of the two boosters does not matter: 275
    // with two gains of 1.2 becomes 396. Without a player the gain is dropped.
    if (PlayerController* p = PlayerController::I()) p->moveSpeed *= factor;
}

/// Figures of the scene share these, so the crowd and its effects are built from data read once.
struct Templates {
    PrefabBuilder splash = EffectPrefab::Particles("BloodSplashCopy", {"blood_splash"}, true);
    PrefabBuilder bloodOnBody = EffectPrefab::Particles("BloodSplash", {"blood_splash"}, false);
    PrefabBuilder pool = BloodPS::Prefab();
};

/// Two blood effects at the scene root (a runner's body is destroyed; its blood stays).
void AddBlood(FigureRig& rig, const Templates& t, const std::string& owner) {
    // An effect that fails to instantiate leaves its rig pointer unset and the figure is still
    // built. This prefab gets its BloodPS here, while the pool's prefab already carries one and is
    // just asked for it.
    if (GameObject* b = GameObject::Instantiate(t.bloodOnBody)) {
        b->name = owner + "_Blood";
        rig.blood = b->AddComponent<BloodPS>();
    }
    if (GameObject* p = GameObject::Instantiate(t.pool)) {
        p->name = owner + "_BloodPool";
        rig.pool = p->GetComponent<BloodPS>();
    }
    rig.splash = FigureRig::MakeSplash(t.splash);
    // The owner's name goes on every effect, since at the scene root nothing else tells whose
    // blood it is.
    if (rig.splash) rig.splash->name = owner + "_BloodSplashCopy";
    rig.ragdollLayer = Layers::kRagdoll;
}

/// A runner-sized figure with its movement body and capsule.
GameObject* Figure(const std::string& name, int number, Transform* parent, const Vector3& localPos, int layer,
                   bool kinematic) {
    HumanoidOptions options;
    options.name = name;
    options.number = number;
    GameObject* g = HumanoidBuilder::Build(options, parent);
    // Nothing but the screen reads a runner's bones (its fall starts from the pose brought up to date then).
    if (auto* animator = g->GetComponent<Animator>())
        animator->cullingMode = AnimatorCullingMode::CullUnseenAndHeadless;
    RagdollBuilder::Build(g);  // now, so a shot mid-play builds nothing
    // Local to the course root, so the figure moves along when that root is shifted for a
    // first-time player.
    g->transform()->SetLocalPosition(localPos);
    g->layer = layer;
    auto* body = g->AddComponent<Rigidbody>();
    body->SetMass(60);
    body->SetUseGravity(false);
    // The player is built as a dynamic body and the runners as kinematic ones. With gravity off
    // and the height frozen, neither kind depends on the ground to hold it up.
    body->SetKinematic(kinematic);
    // The field is flat: a body whose collider becomes a trigger at its death must not sink.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* capsule = g->AddComponent<CapsuleCollider>();
    // Counted end to end, a height of 1.8 around y = 1 runs from 0.1 to 1.9, so the capsule clears
    // the field's surface and does not scrape along it.
    capsule->SetCenter({0, 1.0f, 0});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    return g;
}

GameObject* BuildDollModel(const std::string& name, Transform* parent, float scale, const Color& top,
                           const Color& skirt, const Color& hair) {
    // The scale sits on a wrapper, not on the figure, so the humanoid inside keeps its normal
    // proportions; callers get the wrapper.
    GameObject* model = GameObject::Create(name, parent);
    model->transform()->SetLocalScale(Vector3(scale));
    // A copy of the default, so the colours set here do not reach the runners or guards.
    HumanoidDef def = HumanoidDef::Default();
    def.colors[static_cast<size_t>(HumanoidSlot::Top)] = top;
    def.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = skirt;
    def.colors[static_cast<size_t>(HumanoidSlot::Hair)] = hair;
    def.colors[static_cast<size_t>(HumanoidSlot::Shoes)] = {0.95f, 0.35f, 0.45f, 1};
    // The plate takes the colour of the top and so blends into it.
    def.colors[static_cast<size_t>(HumanoidSlot::Plate)] = top;
    def.blobShadow = false;
    HumanoidOptions options;
    options.name = name + "_Figure";
    GameObject* figure = HumanoidBuilder::Build(def, options, model->transform());
    // Pigtails and a wide skirt make the giant read as a toy from the far end of the field.
    if (Humanoid* h = figure->GetComponent<Humanoid>()) {
        if (Transform* head = h->Bone(HumanBone::Head)) {
            // The pigtails are placed and sized in multiples of the head's radius, so they stay
            // attached if the head's size changes. Being children of the bone, they follow the
            // head's animation.
            const float r = h->bones()[static_cast<size_t>(HumanBone::Head)].radius;
            for (float side : {-1.0f, 1.0f}) {
                GameObject* tail = GameObject::Create("Pigtail", head);
                tail->transform()->SetLocalPosition({side * r * 1.05f, r * 0.9f, -r * 0.2f});
                tail->transform()->SetLocalScale(Vector3(r * 0.75f));
                tail->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Sphere);
                tail->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(hair));
            }
        }
        if (Transform* pelvis = h->Bone(HumanBone::Pelvis)) {
            GameObject* dress = GameObject::Create("Skirt", pelvis);
            dress->transform()->SetLocalPosition({0, -0.28f, 0});
            // Narrower front to back (0.5) than across (0.62), to fit a body. Like the pigtails,
            // it is left out if the bone is missing.
            dress->transform()->SetLocalScale({0.62f, 0.42f, 0.5f});
            dress->AddComponent<MeshFilter>()->mesh = Mesh::CreateCone(0.5f, 1, 24);
            dress->AddComponent<MeshRenderer>()->SetMaterial(Material::Create(skirt));
        }
    }
    return model;
}

GameObject* BuildGuard(Transform* parent, const Vector3& pos, int k) {
    HumanoidDef def = HumanoidDef::Default();
    def.colors[static_cast<size_t>(HumanoidSlot::Top)] = {0.13f, 0.18f, 0.32f, 1};
    def.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = {0.10f, 0.12f, 0.22f, 1};
    def.colors[static_cast<size_t>(HumanoidSlot::Shoes)] = {0.08f, 0.08f, 0.08f, 1};
    def.colors[static_cast<size_t>(HumanoidSlot::Plate)] = {0.95f, 0.80f, 0.20f, 1};
    HumanoidOptions options;
    options.name = "Guard_" + std::to_string(k);
    options.controller = "guard";
    GameObject* g = HumanoidBuilder::Build(def, options, parent);
    g->transform()->SetPosition(pos);
    // Half a turn makes the guard look down the field toward negative z, where the runners start.
    g->transform()->SetEulerAngles({0, 180, 0});
    if (Humanoid* h = g->GetComponent<Humanoid>()) {
        HumanoidDressing::AddGun(*h);
        // The cap takes the trousers' colour so that the uniform matches. A guard without a
        // Humanoid gets no gun or cap but still gets its shooter component below.
        HumanoidDressing::AddCap(*h, def.colors[static_cast<size_t>(HumanoidSlot::Trousers)]);
    }
    g->AddComponent<EnemyShooter>();
    return g;
}

GameObject* VirtualShot(const std::string& name, Transform* parent, int priority, float fov) {
    GameObject* g = GameObject::Create(name, parent);
    VirtualCamera* v = g->AddComponent<VirtualCamera>();
    // BuildScene gives the intro 20, play 10 and the win 30, so the win shot outranks both others
    // once it is switched on.
    v->priority = priority;
    v->fieldOfView = fov;
    return g;
}

struct Screen {
    UiManager* ui = nullptr;
    PanelBegin* begin = nullptr;
    Joystick* joystick = nullptr;
};

// Builds the panels and wires what needs no player or doll. It returns the parts that BuildScene
// must still link to them.
Screen BuildScreens(const Game1Def& d, Game1Control* control, const Templates& t) {
    Screen out;
    Canvas* canvas = UiKit::MakeCanvas("Game1Canvas", 10);
    Transform* root = canvas->transform();

    // Play panel: the clock, the light, the stick and the in-game booster.
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    // The doll stands at the top middle of the play shot: the clock takes the corner across from the
    // light, the hint the strip just above the bottom advertisement (the native banner, 100 dp tall).
    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.84f, 0.93f}, {300, 150});
    UiKit::MakeBacking(clockBack);
    Text* clock =
        UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()), "50", 110, Color::White());
    UiKit::MakeHint("Hint", play->transform(), {0.05f, 0.12f}, {0.95f, 0.16f}, "RUN ON GREEN - FREEZE ON RED",
                    40);

    auto light = [&](const char* name, const Color& c, const char* label) {
        // Both lights are built on the same spot, so one of the two has to be hidden at any time;
        // green is the one shown at the start.
        RectTransform* rt = UiKit::MakeAt(name, play->transform(), {0.16f, 0.93f}, {170, 170});
        UiKit::MakeImage(rt, c, true);
        UiKit::MakeText(UiKit::MakePanel("Label", rt->transform()), label, 50, Color::White());
        return rt->gameObject();
    };
    GameObject* green = light("LightGreen", {0.18f, 0.80f, 0.30f, 1}, "GO");
    GameObject* red = light("LightRed", {0.92f, 0.18f, 0.20f, 1}, "STOP");
    red->SetActive(false);

    out.joystick = Joystick::Create(play->transform(), {0, -500}, {1080, 900}, 300, true);
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kBoosterName, ">>", "SPEED",
                                                          {400, 180}, BoosterButtonDef::Load(), MoreSpeed);

    // The red overlay of a red light, above the play panel and catching no touch.
    RectTransform* warning = UiKit::MakePanel("RedWarning", root);
    Image* veil = UiKit::MakeImage(warning, {1, 0.05f, 0.05f, 0.22f});
    // The component is handed the veil it works on. The object starts hidden, and both UiManager
    // and the doll are given it.
    warning->gameObject()->AddComponent<AnimRedWarning>()->_img = veil;
    warning->gameObject()->SetActive(false);

    // The start screen is the intro: its start button is the tap that turns the doll away.
    HomeScreenDef home;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(root, home);
    // The start screen may come without a container; then there is no booster before play, and the
    // one in the play panel still works.
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, ">>", "SPEED", {0, 0},
                                                         BoosterButtonDef::Load(), kBoosterName, MoreSpeed,
                                                         false);

    // UiManager and PanelBegin sit on an object outside the canvas, so hiding a panel does not
    // switch them off with it.
    GameObject* screens = GameObject::Create("Screens");
    out.ui = screens->AddComponent<UiManager>();
    out.ui->red = red;
    out.ui->green = green;
    // Parts of the start screen may be missing, so each is tested before its object is taken; the
    // field is then null.
    out.ui->startpanel = start.panelStart ? start.panelStart->gameObject() : nullptr;
    out.ui->gameplaypanel = play->gameObject();
    control->_playHud = play->gameObject();
    out.ui->timershow = clock;
    // The clock's length comes from the course definition; the 50 written in the text above is a
    // fixed starting label.
    out.ui->_clock.Reset(d.timeCountDown);
    out.ui->bloodeefect = t.splash;
    out.ui->_redWarning = warning->gameObject();
    // Hidden after its children are built and wired, so the start screen shows alone. UiManager
    // keeps the panel, and Game1Control::OnActive calls its btnstart when play begins.
    play->gameObject()->SetActive(false);

    out.begin = screens->AddComponent<PanelBegin>();
    out.begin->goTap = start.startButton ? start.startButton->gameObject() : nullptr;
    out.begin->goRoundBar = start.roundBar ? start.roundBar->gameObject() : nullptr;
    if (start.startButton) {
        // Drops any handler the start screen has already connected, so a tap runs the one below
        // and nothing else.
        start.startButton->onClick.Clear();
        // The handler keeps a copy of the component's pointer. Capturing out by reference would
        // leave it pointing at a local that ends with this function.
        PanelBegin* begin = out.begin;
        start.startButton->onClick.Connect([begin] {
            // The booster holder is put away before the move to play; there may be none.
            if (UIHolderBooster* holder = UIHolderBooster::I()) holder->Hide();
            begin->MoveToPlay();
        });
    }

    ReviveKit::AddReviveOffer(root);
    return out;
}

}  // namespace

// The order matters: the controller comes first because the screens need it, the doll before the
// course root it is given, the player before the camera shots that follow it. The links between
// doll, player and screens are made last, when all of them exist.
void BuildScene(Scene&) {
    const Game1Def& d = Game1Def::Current();
    Game1Control* control = SceneBuild::BeginLevel<Game1Control>("Game1Control", {{50, 30, 0}, 0.9f});
    GameObject::Create("LayerRules")->AddComponent<LayerRules>();
    const Templates templates;

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = d.camera.fieldOfView;
    cam->farClipPlane = 300;
    camObj->AddComponent<CameraBrain>()->defaultBlend = d.camera.blendSeconds;

    // Ground under everything (the ragdolls land on it) and the painted field.
    GameObject* ground = GameObject::Create("GroundCollider");
    // One unit thick and centred at -0.5, so its top is at y = 0, level with the top of the
    // painted field.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 300});
    ground->isStatic = true;
    const float fieldLength = d.field.endZ - d.field.startZ;
    // Centred halfway between its ends: with the defaults -32 and 50 it is 82 long around z = 9.
    SceneBuild::Box("Field", nullptr, {0, -0.02f, (d.field.startZ + d.field.endZ) / 2},
                    {d.field.width, 0.04f, fieldLength}, d.field.color);
    // Its top is at 0.015, a little above the field, so the paint shows without flicker.
    SceneBuild::Box("FinishLine", nullptr, {0, 0.005f, d.finishZ}, {d.field.width, 0.02f, d.finishDepth},
                    d.field.finishColor);
    GameObject* finish = GameObject::Create("FinishTrigger");
    finish->SetTag("win");
    // The trigger stands from the ground to 3 high and is fixed in the world. A first-timer's
    // shift therefore shortens the run: from z = -26 to 36 is 62 units, and a course moved by 25
    // leaves 37.
    finish->transform()->SetPosition({0, 1.5f, d.finishZ});
    auto* line = finish->AddComponent<BoxCollider>();
    line->SetSize({d.field.width, 3, d.finishDepth});
    line->SetTrigger(true);

    // The doll, its guards and its view cone stay put; only the course root moves for a first-timer.
    GameObject* dollRoot = GameObject::Create("Doll");
    dollRoot->SetTag("Boss");
    dollRoot->transform()->SetPosition(d.dollPosition);
    dollRoot->transform()->SetEulerAngles({0, d.dollIntroYaw, 0});
    enemCtr* doll = dollRoot->AddComponent<enemCtr>();
    // Two looks of the doll are built on the same spot under one root, and enemCtr is handed both.
    doll->boss1Object =
        BuildDollModel("DollClassic", dollRoot->transform(), d.dollScale, {1.0f, 0.80f, 0.22f, 1},
                       {0.96f, 0.50f, 0.15f, 1}, {0.12f, 0.09f, 0.08f, 1});
    doll->boss2Object = BuildDollModel("DollNew", dollRoot->transform(), d.dollScale, {1.0f, 0.52f, 0.72f, 1},
                                       {0.50f, 0.34f, 0.86f, 1}, {0.96f, 0.82f, 0.40f, 1});
    // The doll gets both the first-time values and the normal start value, since the course is
    // built here unshifted.
    doll->mytimer = d.firstGreenSeconds;
    doll->_firstTimeShift = d.firstTimeCourseShift;
    doll->_firstTimeStartA = d.firstTimeStartA;
    doll->_defaultStartA = d.startA;

    // A child of the doll, so the cone sweeps round as it turns. It hangs on the unscaled root and
    // not on a model, or the doll's scale of 3.4 would stretch its radius too. The small height
    // keeps it above the painted lines.
    GameObject* cone = GameObject::Create("ViewCone", dollRoot->transform());
    cone->transform()->SetLocalPosition({0, d.viewCone.height, 0});
    auto coneMat = Material::Create(d.viewCone.color, ShadingMode::Transparent);
    // The cone is a flat sheet, so it is drawn from both sides and shows whichever way its
    // triangles face.
    coneMat->doubleSided = true;
    auto* coneFilter = cone->AddComponent<MeshFilter>();
    auto* coneRenderer = cone->AddComponent<MeshRenderer>();
    coneRenderer->SetMaterial(coneMat);
    coneRenderer->castShadows = false;
    FieldOfView* fov = cone->AddComponent<FieldOfView>();
    fov->_viewMeshFilter = coneFilter;
    fov->_viewAngle = d.viewCone.angle;
    fov->_viewRadius = d.viewCone.radius;
    // Rays per degree times the angle gives the ray count: 0.5 x 64 is 32. More rays follow
    // obstacle edges more closely and cost more casts.
    fov->_meshResolution = d.viewCone.resolution;
    fov->_edgeDstThreshold = d.viewCone.edgeDistanceThreshold;
    fov->_edgeResolveIterations = d.viewCone.edgeResolveIterations;
    // A mask has one bit per layer, so the layer numbers are shifted, not added. Player and
    // runners are what the cone looks for; walls and solid props are what stops it.
    fov->_targetMask = (1u << Layers::kPlayer) | (1u << Layers::kBot);
    fov->_obstacleMask = 1u << Layers::kObstacle;

    for (size_t k = 0; k < d.guards.size(); ++k)
        BuildGuard(nullptr, d.guards[k], static_cast<int>(k));

    // The course root: the start line, the player, the runners and the in-game shot that follows them.
    GameObject* course = GameObject::Create("AllGame");
    doll->_allGame = course->transform();
    // Part of the course root, unlike the finish line, so it stays in front of the runners when
    // the course is shifted.
    SceneBuild::Box("StartLine", course->transform(), {0, 0.004f, d.field.startLineZ},
                    {d.field.width, 0.02f, 0.35f}, d.field.lineColor);

    GameObject* playerObj =
        Figure("Player", d.playerNumber, course->transform(), d.playerStart, Layers::kPlayer, false);
    playerObj->SetTag("Player");
    PlayerController* player = playerObj->AddComponent<PlayerController>();
    // Set before any booster can act, because MoreSpeed multiplies the value it finds.
    player->moveSpeed = d.moveSpeed;
    player->maxX = d.maxX;
    player->maxZ = d.maxZ;
    SkinKit::DressPlayer(playerObj->GetComponent<Humanoid>());
    PlayerMarker::Add(playerObj);
    AddBlood(player->_rig, templates, "Player");
    doll->_playerController = player;

    const RunnersDef& r = d.runners;
    // The file's range already forbids 0, but a definition changed in code does not pass through
    // it, and 0 would break the division below.
    const int columns = std::max(1, r.columns);
    for (int k = 0; k < r.count; ++k) {
        const int row = k / columns;
        const int col = k % columns;
        // Centres the columns on x = 0. With 9 columns, runner 10 is in row 1, column 1: x = (1 -
        // 4) x 2.1 = -6.3 and z = -24.5 - 1.7 = -26.2, before jitter.
        const float x = (static_cast<float>(col) - static_cast<float>(columns - 1) / 2) * r.spacingX +
                        Random::Range(-r.jitter, r.jitter);
        float z = r.frontZ - static_cast<float>(row) * r.spacingZ + Random::Range(-r.jitter, r.jitter);
        // Keep the player's own spot clear.
        if (std::abs(x - d.playerStart.x) < 0.8f && std::abs(z - d.playerStart.z) < 0.8f) z -= 1.2f;
        GameObject* runnerObj =
            Figure("Runner_" + std::to_string(k), k + 2, course->transform(), {x, 0, z}, Layers::kBot, true);
        runnerObj->SetTag("Bot");
        SkinKit::SkinOf(runnerObj->GetComponent<Humanoid>());
        AIPlayer* runner = runnerObj->AddComponent<AIPlayer>();
        runner->speedGreen = r.speedGreen;
        runner->speedRed = r.speedRed;
        runner->standSeconds = r.standSeconds;
        runner->destroyAfterSeconds = r.destroyAfterSeconds;
        AddBlood(runner->_rig, templates, runnerObj->name);
    }

    // Camera shots: the intro looks past the player at the doll, play follows the player, the win looks
    // back at it.
    GameObject* camBegin = VirtualShot("CamBegin", course->transform(), 20, d.camera.fieldOfView);
    camBegin->transform()->SetLocalPosition(d.camera.introPosition);
    // LookAt is given a world point, so the target is first converted from course space. The
    // position must be set before it, because the aim depends on where the camera stands.
    camBegin->transform()->LookAt(course->transform()->TransformPoint(d.camera.introLookAt));
    GameObject* camInGame = VirtualShot("CamInGame", course->transform(), 10, d.camera.fieldOfView);
    // A world position made from a course-space start: the two agree here because the course root
    // is still at the origin. As a child of the root, the shot keeps its distance to the player
    // when the root moves.
    camInGame->transform()->SetPosition(d.playerStart + d.camera.followOffset);
    camInGame->transform()->SetEulerAngles({d.camera.followPitch, 0, 0});
    camfollow* follow = camInGame->AddComponent<camfollow>();
    follow->playercContainer = playerObj->transform();
    follow->speed = d.camera.followSpeed;
    camInGame->SetActive(false);
    GameObject* camWin = VirtualShot("CamWin", nullptr, 30, d.camera.fieldOfView);
    VirtualCamera* win = camWin->GetComponent<VirtualCamera>();
    // It has no parent and tracks the player by reference, so it finds the winner wherever the run
    // ended. The look offset of 1.2 aims at the upper body instead of the feet.
    win->follow = playerObj->transform();
    win->followOffset = d.camera.winOffset;
    win->lookAt = playerObj->transform();
    win->lookAtOffset = {0, 1.2f, 0};
    // Above the winner's head: the burst is in world space, so it must start where the player stands.
    GameObject* confetti = GameObject::Instantiate(EffectPrefab::Particles("WinConfetti", {"confetti"}, true),
                                                   playerObj->transform());
    // The effect may fail to load; the UiManager then receives null below. Otherwise it waits
    // inactive above the player.
    if (confetti) {
        confetti->transform()->SetLocalPosition({0, 2.4f, 0});
        confetti->SetActive(false);
    }
    camWin->SetActive(false);
    player->_camWin = camWin;

    Screen screen = BuildScreens(d, control, templates);
    screen.ui->wineffet = confetti;
    screen.ui->_playerController = player;
    player->joystick = screen.joystick;
    player->_uiManager = screen.ui;
    player->_enemCtr = doll;
    // The doll and the UiManager share the same veil and light objects, so a change made by one is
    // what the other sees.
    doll->_redWarning = screen.ui->_redWarning;
    doll->_green = screen.ui->green;
    doll->_red = screen.ui->red;
    // PanelBegin gets the doll and the cameras because its MoveToPlay, run by the start button,
    // takes the scene from the intro to play.
    screen.begin->boss = doll;
    screen.begin->mainCam = camObj;
    screen.begin->camBegin = camBegin;
    screen.begin->camInGame = camInGame;

    MapLoader* maps = GameObject::Create("MapLoader")->AddComponent<MapLoader>();
    // These names have to match those in the map file, since the maps are registered under the
    // names found there.
    maps->_allMaps = d.maps;
}

void Register(Engine& engine) {
    // The maps are registered together with the level, so their scenes are known before the
    // course's MapLoader can ask for one.
    SceneBuild::RegisterLevel<Game1Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
    RegisterMaps(engine);
}

}  // namespace Game1
