// The plank game's scene: two grassy banks over a flowing river joined by a narrow plank, the walker at
// the near end, a camera behind it, the balance meter and the two tap hints.
#include "games/game10/Game10Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/effects/EffectPrefab.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game10/CameraControl.h"
#include "games/game10/Game10Autopilot.h"
#include "games/game10/Game10Control.h"
#include "games/game10/Game10Def.h"
#include "games/game10/PanelInGame.h"
#include "games/game10/PlayerControl.h"
#include "games/game10/RiverMove.h"
#include "games/game10/UITapButton.h"
#include "ui/home/HomeKit.h"

namespace Game10 {

namespace {

/// The speed boosters, before the level (it also starts play) and once during it.
constexpr const char* kBoosterName = "SpeedUp";
/// Pixels of the water's stripe texture.
constexpr int kWaterTexture = 16;

// Takes a whole multiplier, while the walker's own method takes only the increase: 1.15 is passed
// on as 0.15. Both boosters use this one callback. Without a walker nothing happens.
void SpeedUp(float factor) {
    if (PlayerControl* p = PlayerControl::I()) p->SpeedUp(factor - 1);
}

std::shared_ptr<Texture2D> WaterTexture(const RiverDef& r) {
    auto t = std::make_shared<Texture2D>(kWaterTexture, kWaterTexture);
    t->name = "game10/water";
    for (int y = 0; y < kWaterTexture; ++y)
        for (int x = 0; x < kWaterTexture; ++x) {
            // Two soft ripples across the flow per tile.
            const float wave =
                0.5f + 0.5f * std::sin((static_cast<float>(y) + 2 * std::sin(x * 0.4f)) * 0.785f);
            // The cube keeps most of the tile in the water colour and narrows the stripes: a wave
            // of 0.5 blends in only 0.125 of the stripe colour.
            t->SetPixel(x, y, Color::Lerp(r.water, r.stripe, wave * wave * wave));
        }
    t->Apply();
    return t;
}

void BuildWorld(const Game10Def& d) {
    const SceneDef& s = d.scene;
    const float nearEnd = s.plankRange.x;
    const float farEnd = s.plankRange.y;
    // The banks: their tops at y = 0 under the plank's ends.
    for (float side : {-1.0f, 1.0f}) {
        // The half unit pushes the bank under the plank's end. With the default sizes the near
        // bank is centred at -4 and reaches from -8 to 0, while the plank starts at -0.5; the far
        // bank starts at 22 and the plank ends at 22.5.
        const float z = side < 0 ? nearEnd - s.bankLength / 2 + 0.5f : farEnd + s.bankLength / 2 - 0.5f;
        SceneBuild::Box(side < 0 ? "BankNear" : "BankFar", nullptr, {0, -s.bankHeight / 2 - 0.01f, z},
                        {s.bankWidth, s.bankHeight, s.bankLength}, s.bankSideColor);
        // The grass slab's top lies at 0.005, a hair above the plank's top at 0, so the two faces
        // do not coincide where they overlap. It is also slightly larger than the earth block,
        // whose top stays hidden inside it at -0.01.
        SceneBuild::Box(side < 0 ? "BankNearTop" : "BankFarTop", nullptr, {0, -0.045f, z},
                        {s.bankWidth + 0.05f, 0.1f, s.bankLength + 0.05f}, s.bankColor);
    }
    // Sunk by half its thickness so that its top is at y = 0, the height at which the walker is
    // placed and revived.
    SceneBuild::Box("Plank", nullptr, {0, -s.plankThickness / 2, (nearEnd + farEnd) / 2},
                    {s.plankWidth, s.plankThickness, farEnd - nearEnd}, s.plankColor, true);

    GameObject* river = GameObject::Create("River");
    // Long enough to run past both banks: by default 23 + 16 + 40 = 79 units, centred on the
    // plank's middle.
    const float length = farEnd - nearEnd + 2 * s.bankLength + 40;
    river->transform()->SetPosition({0, d.river.height, (nearEnd + farEnd) / 2});
    river->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(s.bankWidth * 6, length);
    auto water = Material::Create(Color::White());
    water->texture = WaterTexture(d.river);
    // One texture tile covers 4 by 4 units, whatever the size of the plane. With the default 84 by
    // 79 units that is 21 by 19.75 tiles.
    water->textureScale = {s.bankWidth * 6 / 4, length / 4};
    auto* renderer = river->AddComponent<MeshRenderer>();
    renderer->SetMaterial(water);
    renderer->castShadows = false;
    river->AddComponent<RiverMove>()->_speedMove = d.river.speedMove;
}

// The effect is left inactive until PlayerControl::PlaySplash switches it on. The result may be
// null, which PlaySplash accepts.
GameObject* BuildSplash(const char* name, float x, float y) {
    GameObject* fx = GameObject::Instantiate(EffectPrefab::Particles(name, {"splash"}, true));
    if (!fx) return nullptr;
    fx->transform()->SetPosition({x, y, 0});
    fx->SetActive(false);
    return fx;
}

// Copies the tuning into the walker's own fields. Boosters and revives later change the copies of
// the speed and the tap strength, so the shared definition keeps its authored values for the next
// build of the scene.
PlayerControl* BuildWalker(const Game10Def& d) {
    GameObject* g = SceneBuild::PlayerFigure(d.scene.playerTop);
    PlayerMarker::Add(g);
    g->transform()->SetPosition({0, 0, d.walker.startZ});
    PlayerControl* p = g->AddComponent<PlayerControl>();
    const WalkerDef& w = d.walker;
    p->_speedMove = w.speedMove;
    p->_speedChangeDirTap = w.speedChangeDirTap;
    p->_speedChangeDirRandom = w.speedChangeDirRandom;
    p->_timeRandomChangeDir = w.timeRandomChangeDir;
    p->_rangleBridge = w.rangleBridge;
    p->_reviveTapFactor = w.reviveTapFactor;
    p->_animator = g->GetComponent<Animator>();
    const SequenceDef& q = d.sequence;
    p->_fallMoveDelay = q.fallMoveDelay;
    p->_fallMoveSeconds = q.fallMoveSeconds;
    p->_fallLossDelay = q.fallLossDelay;
    p->_fallSplashDelay = q.fallSplashDelay;
    p->_fallOffset = q.fallOffset;
    p->_winWalkDistance = q.winWalkDistance;
    p->_winWalkSeconds = q.winWalkSeconds;
    p->_winTurnSeconds = q.winTurnSeconds;
    // The splashes sit at the same sideways distance as the end of the fall, 1.5 units right or
    // left by default, so a new fall offset moves both together.
    p->_fxSplash_R = BuildSplash("Splash_R", q.fallOffset.x, d.river.height);
    p->_fxSplash_L = BuildSplash("Splash_L", -q.fallOffset.x, d.river.height);
    return p;
}

// The walker must already stand at its start, because the home shot is worked out from its
// position: with the walker at z = -1.5 the camera starts at height 4.2 and z = -8.
CameraControl* BuildCamera(const Game10Def& d, Transform* walker) {
    const CameraDef& c = d.camera;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition(walker->position() + c.homeOffset);
    camObj->transform()->LookAt(walker->position() + c.homeLookOffset);
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = c.fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = d.scene.skyColor;
    CameraControl* control = camObj->AddComponent<CameraControl>();
    control->_target = walker;
    control->_speedFollow = c.speedFollow;
    control->_followOffset = c.offset;
    // Both offsets are measured from the walker, so its position cancels out and one fixed
    // rotation serves the whole walk. By default the view direction is (0, -3, 9.5), ahead and
    // slightly down.
    control->_followRotation = Quat::LookRotation(c.lookOffset - c.offset, Vec3::up);
    // The camera's first child is the win effect, in front of the lens.
    SceneBuild::WinEffect(camObj->transform(), d.camera.winEffect);
    return control;
}

// The parts scale with the rim: at the default 320 the face is 264 across, the word 76.8 high and
// the overlay 323.2, just enough to cover the rim's edge. The overlay is made after the face so
// that it lies over it.
UITapButton* BuildTapHint(Transform* parent, const char* name, Vector2 anchor, const Game10Def& d) {
    const MeterDef& m = d.meter;
    // The face and its word, and the dimming overlay, in proportion to the rim.
    const float size = m.tapSize;
    RectTransform* r = UiKit::MakeAt(name, parent, anchor, {size, size});
    UiKit::MakeImage(r, m.tapRim, true);
    RectTransform* ring = UiKit::MakeAt("Inner", r->transform(), {0.5f, 0.5f}, Vector2(size * 0.825f));
    UiKit::MakeImage(ring, m.tapFace, true);
    UiKit::MakeText(UiKit::MakePanel("Label", ring->transform()), d.scene.tapHint, size * 0.24f, m.tapText);
    RectTransform* blur = UiKit::MakeAt("Dim", r->transform(), {0.5f, 0.5f}, Vector2(size * 1.01f));
    UiKit::MakeImage(blur, m.tapDim, true);
    UITapButton* b = r->gameObject()->AddComponent<UITapButton>();
    b->_blurObject = blur->gameObject();
    return b;
}

// Builds the meter, the hints and the in-game booster, and returns the panel still hidden.
Game10::PanelInGame* BuildPlayPanel(Transform* root, const Game10Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game10::PanelInGame>();
    panel->_rangePoint = d.meter.rangePoint;

    // The meter at the top: a dark dial, red ends, a green middle, and the needle turning on its foot.
    RectTransform* meter = UiKit::MakeAt("BalanceMeter", play->transform(), {0.5f, 0.86f}, {620, 300});
    UiKit::MakeImage(meter, d.meter.dial);
    RectTransform* track = UiKit::MakeBox("Track", meter->transform(), {0.06f, 0.12f}, {0.94f, 0.30f});
    UiKit::MakeImage(track, d.meter.danger);
    // The green band is only a picture over the middle half of the track. The warning and fall
    // limits are constants in PlayerControl.cpp and do not follow it.
    UiKit::MakeImage(UiKit::MakeBox("Safe", track->transform(), {0.25f, 0}, {0.75f, 1}), d.meter.safe);
    // Game10Autopilot finds the needle by the names BalanceMeter and Needle, searching from the
    // meter. If either is renamed, or the needle is moved elsewhere, the autopilot reads no
    // balance and never taps.
    RectTransform* needle = UiKit::MakeAt("Needle", meter->transform(), {0.5f, 0.12f}, {22, 240});
    // The pivot at the bottom centre makes the needle swing about its foot instead of its middle.
    needle->pivot = {0.5f, 0};
    UiKit::MakeImage(needle, d.meter.needle);
    panel->_pointBar = needle->transform();
    // Needs the range and the needle set above. It stands the needle upright before the first
    // frame: halfway between 80 and -80 is 0 degrees.
    panel->UpdateValueBar(0.5f);

    const Vector2 tap = d.meter.tapAnchor;
    panel->_uITapLeft = BuildTapHint(play->transform(), "TapLeft", tap, d);
    panel->_uITapRight = BuildTapHint(play->transform(), "TapRight", {1 - tap.x, tap.y}, d);
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kBoosterName, "\u00BB", "SPEED",
                                                          {390, 420}, BoosterButtonDef::Load(), SpeedUp)
        ->increaseValue = d.boosterIncreaseValue;
    // Hidden until Game10Control::OnActive shows it when play starts.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

// The order follows the links between the parts: the camera needs the placed walker, and the
// walker and the controller need the finished panel.
void BuildScene(Scene&) {
    const Game10Def& d = Game10Def::Current();
    Game10Control* control = SceneBuild::BeginLevel<Game10Control>("Game10Control");
    control->_winZoomSeconds = d.camera.winZoomSeconds;
    control->_winLookHeight = d.camera.winLookHeight;
    control->_resultDelay = d.sequence.resultDelay;

    BuildWorld(d);
    PlayerControl* player = BuildWalker(d);
    control->_playerControl = player;
    control->_cameraControl = BuildCamera(d, player->transform());

    Canvas* canvas = UiKit::MakeCanvas("Game10Canvas", 10);
    Game10::PanelInGame* panel = BuildPlayPanel(canvas->transform(), d);
    player->_panel = panel;
    // Game10Control::OnInit casts this pointer to fill MyPanelInGame, so it has to be set before
    // that runs.
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.title = d.scene.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    // A start screen without a booster container just gets no booster before the level; the
    // in-game one is already made.
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, "\u00BB", "SPEED", {0, 0},
                                                         BoosterButtonDef::Load(), kBoosterName, SpeedUp,
                                                         true)
            ->increaseValue = d.boosterIncreaseValue;
    ReviveKit::AddReviveOffer(canvas->transform());
}

// Joins the build index, the scene name, the builder and the autopilot type in one registration.
void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game10Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game10
