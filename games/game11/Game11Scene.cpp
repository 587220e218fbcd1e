// The climbing game's scene: the climber hanging at the foot of the wall the map brings, the marker in
// front of its hands, a camera rig that keeps it in view, the height labels, the clock and the screens.
#include "games/game11/Game11Scene.h"

#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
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
#include "gameplay/behaviours/CameraManager.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game11/CameraControl.h"
#include "games/game11/Game11Autopilot.h"
#include "games/game11/Game11Control.h"
#include "games/game11/Game11Def.h"
#include "games/game11/Game11Maps.h"
#include "games/game11/PanelInGame.h"
#include "games/game11/PlayerControl.h"
#include "games/game11/StickTarget.h"
#include "games/game11/TextCounter.h"
#include "ui/home/HomeKit.h"

namespace Game11 {

namespace {

/// The climber's body volume (its feet at the origin): what meets the checkpoint.
constexpr float kBodyHeight = 1.8f;
// Serves as both width and depth, so the volume's footprint is a 0.6 by 0.6 square.
constexpr float kBodyWidth = 0.6f;
/// Depth of the marker's disc and cross, and the labels' outline (canvas units): thin enough to read
/// as flat.
constexpr float kMarkerThickness = 0.04f;
constexpr float kLabelOutline = 3;

/// The marker: a green disc over wall, a red cross over stone, facing the camera.
StickTarget* BuildMarker(const Game11Def& d, Transform* climber) {
    GameObject* m = GameObject::Create("StickTarget", climber);
    // The marker is a child of the climber, so this offset is local and the marker rises and falls
    // with it. StickTarget::Look then rewrites only the world z, to sit just in front of the band
    // it meets.
    m->transform()->SetLocalPosition(d.player.markerOffset);
    StickTarget* target = m->AddComponent<StickTarget>();
    // The raycast takes a bit mask, not a layer number: layer 12 becomes 1 << 12 = 4096. With the
    // bare number the look would test other layers.
    target->_layerCheck = 1u << kWallLayer;
    // The drawing has an object of its own because StickTarget::SetActive switches only `_visual`.
    // The marker's object stays active, so its component can be turned on again from the next
    // leap.
    GameObject* visual = GameObject::Create("MarkerVisual", m->transform());
    auto yes = Material::Create(d.scene.markerYes, ShadingMode::Unlit);
    auto no = Material::Create(d.scene.markerNo, ShadingMode::Unlit);
    GameObject* o = GameObject::Create("MarkerO", visual->transform());
    // The quarter turn about x lays the disc's y axis along z, the direction in which the marker
    // looks at the wall.
    o->transform()->SetLocalEulerAngles({90, 0, 0});
    o->AddComponent<MeshFilter>()->mesh = Mesh::CreateCylinder(d.scene.markerSize / 2, kMarkerThickness, 20);
    o->AddComponent<MeshRenderer>()->SetMaterial(yes);
    GameObject* x = GameObject::Create("MarkerX", visual->transform());
    // Two bars through the same centre, leaning 45 degrees to either side, make the cross. Each is
    // six times as long as it is wide.
    for (float angle : {45.0f, -45.0f}) {
        GameObject* bar =
            SceneBuild::Box("Bar", x->transform(), {0, 0, 0}, {d.scene.markerSize / 6, d.scene.markerSize, kMarkerThickness}, no, false, false);
        bar->transform()->SetLocalEulerAngles({0, 0, angle});
        bar->GetComponent<MeshRenderer>()->SetMaterial(no);
    }
    // Both shapes start hidden, and Look shows the one that fits the first band it meets. Look
    // compares activeSelf with the wanted state, so this start also holds when the first band is
    // stone and `_isCanStick` was already false.
    o->SetActive(false);
    x->SetActive(false);
    visual->SetActive(false);
    target->_oObject = o;
    target->_xObject = x;
    target->_visual = visual;
    return target;
}

// Builds the figure, its trigger volume and its control, and returns the control with `_panel`
// still unset, because the play screen is built later and BuildScene links the two.
PlayerControl* BuildClimber(const Game11Def& d) {
    GameObject* g = SceneBuild::PlayerFigure(d.scene.playerTop);
    const PlayerDef& p = d.player;
    // posClimbFly.x is the depth on the wall, so the climber starts in its hanging place. The
    // position is set before PlayerControl is added, because its Awake records the current
    // position as the first place to revive at.
    g->transform()->SetPosition({0, p.startHeight, p.posClimbFly.x});
    auto* body = g->AddComponent<Rigidbody>();
    // PlayerControl moves the transform itself, through tweens and its own fall speed. A body that
    // physics also moved, or that gravity pulled, would work against that.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* volume = g->AddComponent<BoxCollider>();
    // The origin is at the feet, so the box is centred at half its height: 0.9 up, reaching from 0
    // to 1.8.
    volume->SetCenter({0, kBodyHeight / 2, 0});
    volume->SetSize({kBodyWidth, kBodyHeight, kBodyWidth});
    // As a trigger the volume reports the checkpoint through PlayerControl::OnTriggerEnter without
    // being stopped by what it touches.
    volume->SetTrigger(true);

    PlayerControl* c = g->AddComponent<PlayerControl>();
    c->_speedSwipePos = p.speedSwipePos;
    c->_speedSwipeTime = p.speedSwipeTime;
    c->_speedFlyUp = p.speedFlyUp;
    c->_speedFlyDown = p.speedFlyDown;
    c->_disPer100m = p.disPer100m;
    c->_posClimbFly = p.posClimbFly;
    c->_animator = g->GetComponent<Animator>();
    c->_stickTarget = BuildMarker(d, g->transform());
    // This is the marker's whole object, not just its drawing. The somersault switches it off and
    // a revive switches it on again, while single leaps go through StickTarget::SetActive.
    c->_stickRender = c->_stickTarget->gameObject();
    return c;
}

CameraControl* BuildCamera(const Game11Def& d, Transform* climber) {
    const CameraDef& c = d.camera;
    GameObject* rig = GameObject::Create("CameraRig");
    const Vector3 at = climber->position();
    // x and y are offsets from the climber, but z is a world depth taken as it stands, so the
    // rig's depth doesn't depend on the climber's.
    rig->transform()->SetPosition({at.x + c.homeOffset.x, at.y + c.homeOffset.y, c.offset.z});
    rig->transform()->SetEulerAngles({c.pitch, 0, 0});
    CameraControl* control = rig->AddComponent<CameraControl>();
    control->_target = climber;
    control->_speedFollow = c.speedFollow;
    control->_followZ = c.offset.z;
    control->_followOffset = {c.offset.x, c.offset.y};
    // The rig's first child is the win effect, in front of the lens.
    SceneBuild::WinEffect(rig->transform(), c.winEffect);
    // The camera is created after the win effect, so the effect keeps its place as the first
    // child.
    GameObject* camObj = GameObject::Create("Main Camera", rig->transform());
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = c.fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = d.scene.skyColor;
    // The stab's jolt moves the lens inside the rig, so the follow never fights it.
    CameraManager* shake = camObj->AddComponent<CameraManager>();
    shake->_camera = camObj->transform();
    return control;
}

TextCounter* BuildLabels(const Game11Def& d, Transform* canvas) {
    RectTransform* panel = UiKit::MakePanel("HeightLabels", canvas);
    TextCounter* counter = panel->gameObject()->AddComponent<TextCounter>();
    // The sample must be the panel's first child: TextCounter::Create destroys every child from
    // index 1 on and would delete a sample that came later.
    RectTransform* sample = UiKit::MakeAt("Sample", panel->transform(), {0, 0}, {240, 80});
    counter->_sample =
        UiKit::MakeText(sample, "0-", d.scene.labelFontSize, d.scene.labelColor, TextAnchor::MiddleRight);
    counter->_sample->outlineWidth = kLabelOutline;
    // The sample is hidden rather than removed, since Create still reads its size, font, colours
    // and alignment.
    sample->gameObject()->SetActive(false);
    counter->_disPer100m = d.player.disPer100m;
    // The lowest label is level with the climber's start height, and both labels and leaps use
    // disPer100m. With a step of 3 units, the third label stands 6 units above the start.
    counter->_origin = {d.scene.labelX, d.player.startHeight, -0.02f};
    return counter;
}

Game11::PanelInGame* BuildPlayPanel(Transform* root, const Game11Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game11::PanelInGame>();
    panel->_warningSeconds = d.sequence.warningSeconds;
    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.5f, 0.93f}, {380, 150});
    UiKit::MakeBacking(clockBack);
    panel->_tmpTimeCounter =
        UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()), "00:00", 100, Color::White());
    // Just above the bottom advertisement strip (the native banner, 100 dp tall).
    UiKit::MakeHint("Hint", play->transform(), {0.05f, 0.12f}, {0.95f, 0.17f}, d.scene.hint, 44);
    RectTransform* warning = UiKit::MakeAt("Warning", play->transform(), {0.5f, 0.82f}, {600, 120});
    UiKit::MakeImage(warning, {0.95f, 0.12f, 0.12f, 0.8f});
    UiKit::MakeText(UiKit::MakePanel("Label", warning->transform()), d.scene.warning, 72, Color::White());
    // The box starts hidden; PanelInGame::ShowWarning turns it on and its timer turns it off.
    warning->gameObject()->SetActive(false);
    panel->_warning = warning->gameObject();
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

// The order follows the links: the camera needs the climber's transform, and the climber and the
// game control both need the finished play panel.
void BuildScene(Scene&) {
    const Game11Def& d = Game11Def::Current();
    Game11Control* control = SceneBuild::BeginLevel<Game11Control>("Game11Control");
    // Both lists get one entry per level in the same order, so one index serves for both.
    for (const LevelDef& l : d.levels) {
        control->_allGameLevels.push_back({l.map, l.time});
        const MapDef* map = d.Map(l.map);
        // A level whose map is not in the tuning still adds an entry, with 0 metres; skipping it
        // would shift the metres of the levels after it.
        control->_levelMetres.push_back(map ? map->startDis : 0);
    }
    control->_reviveExtraSeconds = d.sequence.reviveExtraSeconds;
    control->_resultDelay = d.sequence.resultDelay;
    control->_winDistance = d.camera.winDistance;
    control->_winMoveSeconds = d.camera.winMoveSeconds;
    control->_winLookHeight = d.camera.winLookHeight;

    PlayerControl* player = BuildClimber(d);
    control->_playerControl = player;
    control->_cameraControl = BuildCamera(d, player->transform());

    // The labels sit on the wall, under the play screen.
    Canvas* labels = UiKit::MakeCanvas("Game11Labels", 5);
    control->_textCounter = BuildLabels(d, labels->transform());

    Canvas* canvas = UiKit::MakeCanvas("Game11Canvas", 10);
    Game11::PanelInGame* panel = BuildPlayPanel(canvas->transform(), d);
    // Lets a stab on stone raise the warning; the panel didn't exist when the climber was built.
    player->_panel = panel;
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.title = d.scene.title;
    home.controller = control;
    HomeKit::BuildStartScreen(canvas->transform(), home);
    ReviveKit::AddReviveOffer(canvas->transform());
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game11Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
    RegisterMaps(engine);
}

}  // namespace Game11
