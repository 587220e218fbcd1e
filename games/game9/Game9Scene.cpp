// The strike game's scene: a walled grass arena under drifting clouds, the player's character with its
// pointer arrow, the opponents' figures (as many as the largest level needs), the follow camera, and the
// screens: the clock, the progress, the stick and the boosters.
#include "games/game9/Game9Scene.h"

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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "games/common/HomeBoosterRow.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game9/CameraControl.h"
#include "games/game9/CharacterControl.h"
#include "games/game9/CloudMove.h"
#include "games/game9/EnemyBot.h"
#include "games/game9/Game9Autopilot.h"
#include "games/game9/Game9Control.h"
#include "games/game9/Game9Def.h"
#include "games/game9/PanelInGame.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <string>

namespace Game9 {

namespace {

// Builds the whole level in one pass and leaves it waiting for play. BuildScene makes the control
// first, then fills its character, enemy, camera and panel pointers with what the builders above
// it return. The arena ranges go unchanged to the control, the character and the opponents, so
// they all work with the same bounds. The opponents, the blood effects, the arrow and the play
// panel are created up front but inactive, to be switched on later. Booster handlers keep no
// pointers into the scene: they look up the control or the character when they run.
constexpr const char* kTimeBooster = "AddMoreTime";
constexpr const char* kSpeedBooster = "IncreaseSpeed";

void MoreTime(float seconds) {
    // The control is looked up at the time of the call, so a booster used while none exists does
    // nothing.
    if (Game9Control* c = Game9Control::I()) c->AddMoreTime(seconds);
}

void MoreSpeed(float factor) {
    // The booster hands over a multiplier, while IncreaseSpeed is given only the added share: a
    // factor of 1.5 passes 0.5, and a factor of 1 passes 0.
    if (CharacterControl* c = CharacterControl::I()) c->IncreaseSpeed(factor - 1);
}

/// A blood effect under a figure, switched off until a strike replays it.
GameObject* Blood(Transform* figure, const PrefabBuilder& prefab) {
    // An empty builder gives null instead of an effect, so a figure's _fxBlood can be null.
    GameObject* fx = prefab ? GameObject::Instantiate(prefab, figure) : nullptr;
    if (!fx) return nullptr;
    // The offset is in the figure's own space, so the effect stays 1.1 above its origin wherever
    // the figure moves.
    fx->transform()->SetLocalPosition({0, 1.1f, 0});
    fx->SetActive(false);
    return fx;
}

/// The shared booster tiles, captioned with this game's own texts.
BoosterButtonDef BoosterLook(const Game9Def& d) {
    // The changes are made to a local copy. Labels are keyed by booster name, so these keys must
    // be the same constants that are passed when the boosters are added in BuildPlayPanel and
    // BuildScene.
    BoosterButtonDef def = BoosterButtonDef::Load();
    def.labels[kTimeBooster] = d.text.timeLabel;
    def.labels[kSpeedBooster] = d.text.speedLabel;
    def.size = d.look.boosterTile;
    def.glyphFontSize = d.look.boosterGlyphSize;
    return def;
}

void BuildArena(const Game9Def& d) {
    const ArenaDef& a = d.arena;
    // The margin counts once on each side, which puts the walls outside the range the figures are
    // given. A range of -10 to 10 with a margin of 1 gives a width of 22.
    const float width = a.rangeX.y - a.rangeX.x + 2 * a.margin;
    const float depth = a.rangeZ.y - a.rangeZ.x + 2 * a.margin;
    const Vector3 centre{(a.rangeX.x + a.rangeX.y) / 2, 0, (a.rangeZ.x + a.rangeZ.y) / 2};
    // The two slabs overlap, so their tops must differ in height or they would flicker. This one's
    // top is at -0.6 + 0.5 = -0.1, and the ground's is at -0.25 + 0.25 = 0, the level the figures
    // stand on.
    SceneBuild::Box("Outside", nullptr, centre + Vector3{0, -0.6f, 0}, {width * 6, 1, depth * 6}, d.look.outside);
    SceneBuild::Box("Ground", nullptr, centre + Vector3{0, -0.25f, 0}, {width, 0.5f, depth}, d.look.ground);
    // Painted lines: the middle line and a ring, as on a playground.
    SceneBuild::Box("MidLine", nullptr, centre + Vector3{0, 0.01f, 0}, {width - 1, 0.02f, 0.16f}, d.look.groundLines);
    SceneBuild::Primitive("Ring", nullptr, PrimitiveType::Cylinder, centre + Vector3{0, 0.005f, 0}, {5, 0.01f, 5},
                          Material::Create(d.look.groundLines), false, true);
    // A disc in the ground's colour, slightly higher and smaller than the one before, covers its
    // middle and leaves a rim of (5 - 4.6) / 2 = 0.2 showing as the ring. Lowering it to the same
    // height would make the two fight for the same pixels.
    SceneBuild::Primitive("RingFill", nullptr, PrimitiveType::Cylinder, centre + Vector3{0, 0.01f, 0},
                          {4.6f, 0.012f, 4.6f}, Material::Create(d.look.ground), false, true);
    const float h = a.wallHeight;
    // Each pass builds one wall of either pair, first on the negative side and then on the
    // positive one.
    for (float s : {-1.0f, 1.0f}) {
        // Raising the centre by h / 2 puts the wall's foot at height 0. The extra 0.4 of length is
        // one wall thickness, so each end reaches the outer face of the crossing wall and the
        // corners close without a gap.
        SceneBuild::Box("WallX", nullptr, centre + Vector3{s * width / 2, h / 2, 0}, {0.4f, h, depth + 0.4f},
                        d.look.wall, true);
        SceneBuild::Box("WallZ", nullptr, centre + Vector3{0, h / 2, s * depth / 2}, {width + 0.4f, h, 0.4f},
                        d.look.wall, true);
    }
}

void BuildClouds(const Game9Def& d) {
    const CloudsDef& c = d.clouds;
    // One material serves the puffs of all the clouds, so it is created once, outside the loop.
    const auto material = Material::Create(d.look.cloud, ShadingMode::Unlit);
    for (int i = 0; i < c.count; ++i) {
        GameObject* cloud = GameObject::Create("Cloud_" + std::to_string(i));
        // Spreads the clouds evenly from one end of the range to the other: five of them get 0,
        // 0.25, 0.5, 0.75 and 1. A single cloud takes the middle, which also avoids dividing by
        // zero.
        const float t = c.count > 1 ? static_cast<float>(i) / static_cast<float>(c.count - 1) : 0.5f;
        // Height and depth look scattered but are the same on every build. The remainder is 0 to
        // 9, so dividing by 9 covers the full range from 0 to 1. For height, clouds 0, 1, 2 and 3
        // give 0, 7, 4 and 1; for depth they give 0, 3, 6 and 9. The pattern repeats after ten
        // clouds.
        cloud->transform()->SetPosition({Mathf::Lerp(c.clampRange.x, c.clampRange.y, t),
                                         Mathf::Lerp(c.height.x, c.height.y, (i * 37 % 10) / 9.0f),
                                         Mathf::Lerp(c.depth.x, c.depth.y, (i * 53 % 10) / 9.0f)});
        const Vector3 puffs[] = {{0, 0, 0}, {1.6f, -0.3f, 0.2f}, {-1.5f, -0.4f, -0.1f}, {0.6f, 0.6f, 0}};
        for (const Vector3& p : puffs)
            SceneBuild::Primitive("Puff", cloud->transform(), PrimitiveType::Sphere, p, {2.6f, 1.6f, 2.0f},
                                  material, false, false);
        CloudMove* move = cloud->AddComponent<CloudMove>();
        move->_speedRange = c.speedRange;
        // The same range placed the clouds above, so each one starts inside the limits its mover
        // is given.
        move->_clampRange = c.clampRange;
    }
}

CharacterControl* BuildCharacter(const Game9Def& d, const PrefabBuilder& blood) {
    HumanoidOptions options;
    options.name = "Player";
    options.number = 456;
    GameObject* g = HumanoidBuilder::Build(options, nullptr);
    RagdollBuilder::Build(g);  // now, so the fall mid-play builds nothing
    g->SetTag("Player");
    SkinKit::DressPlayer(g->GetComponent<Humanoid>());
    PlayerMarker::Add(g);
    CharacterControl* c = g->AddComponent<CharacterControl>();
    const CharacterDef& cd = d.character;
    c->_speedMove = cd.speedMove;
    c->_rangleAttack = cd.rangeAttack;
    c->_intervalAttack = cd.intervalAttack;
    c->_timeEnterAim = cd.timeEnterAim;
    c->_timeExitAim = cd.timeExitAim;
    c->_diePush = cd.diePush;
    c->_rangleX = d.arena.rangeX;
    c->_rangleZ = d.arena.rangeZ;
    c->_fxBlood = Blood(g->transform(), blood);

    // The arrow lies flat round the character's feet, its tip toward the nearest opponent.
    GameObject* pivot = GameObject::Create(kArrowName);
    // The arrow is a child set 1.5 ahead of the pivot, so turning the pivot swings it round in a
    // circle. The pivot itself is not parented to the character and therefore does not inherit the
    // figure's rotation.
    GameObject* arrow = GameObject::Create("Arrow", pivot->transform());
    arrow->transform()->SetLocalPosition({0, 0.08f, 1.5f});
    // The quarter turn about x lays the cone's long y axis along the pivot's forward direction.
    // The scale below applies before that turn: 0.7 is the length on the ground and 0.08 the
    // thickness upward.
    arrow->transform()->SetLocalEulerAngles({90, 0, 0});
    arrow->transform()->SetLocalScale({0.55f, 0.7f, 0.08f});
    arrow->AddComponent<MeshFilter>()->mesh = Mesh::CreateCone(0.5f, 1, 3);
    auto* r = arrow->AddComponent<MeshRenderer>();
    r->SetMaterial(Material::Create(d.look.arrow, ShadingMode::Unlit));
    r->castShadows = false;
    pivot->SetActive(false);
    // The character is given the pivot, not the arrow mesh. Moving the mesh itself would lose its
    // offset and its flat pose.
    c->arrowTarget = pivot->transform();
    return c;
}

EnemyHandle* BuildEnemies(const Game9Def& d, const PrefabBuilder& blood) {
    GameObject* root = GameObject::Create("EnemyHandle");
    EnemyHandle* handle = root->AddComponent<EnemyHandle>();
    // The pool is sized for the level with the most opponents, so a change of level needs no new
    // figures.
    for (int i = 0; i < d.MostEnemies(); ++i) {
        HumanoidOptions options;
        options.name = "Enemy_" + std::to_string(i);
        // Gives each figure its own number: 101, 138, 175 and so on.
        options.number = 101 + i * 37;
        GameObject* g = HumanoidBuilder::Build(options, root->transform());
        g->SetTag("Bot");
        EnemyBot* e = g->AddComponent<EnemyBot>();
        e->_speedMove = d.enemy.speedMove;
        e->_rangleX = d.arena.rangeX;
        e->_rangleZ = d.arena.rangeZ;
        e->_animator = g->GetComponentInChildren<Animator>();
        e->_characterSkin = SkinKit::DressRandom(g->GetComponent<Humanoid>());
        e->_fxBlood = Blood(g->transform(), blood);
        // Switched off only after the skin, the animator and the effect are in place, so a pooled
        // figure is complete when it is activated.
        g->SetActive(false);
        handle->_pool.push_back(e);
    }
    // _enemies can then hold the whole pool without reallocating during play.
    handle->_enemies.reserve(handle->_pool.size());
    return handle;
}

// Starts the camera at the configured offset from the character, aimed at it, and then lets the
// control follow. The character must already stand at its starting position, so it has to be built
// first.
CameraControl* BuildCamera(const Game9Def& d, Transform* character) {
    Camera* cam = SceneBuild::MainCamera(character->position() + d.camera.offset, character->position(),
                                         d.camera.fieldOfView, d.look.sky);
    CameraControl* control = cam->gameObject()->AddComponent<CameraControl>();
    control->_target = character;
    control->_speedFollow = d.camera.speedFollow;
    return control;
}

// Builds the screen shown during play. It needs the character because the stick made here is
// stored in it; the clock and progress texts are stored in the panel, which writes to them.
Game9::PanelInGame* BuildPlayPanel(Transform* root, const Game9Def& d, CharacterControl* character) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game9::PanelInGame>();
    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.5f, 0.94f}, {380, 130});
    UiKit::MakeBacking(clockBack);
    panel->_tmpTimeCounter =
        UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()), "00:00", 92, Color::White());

    RectTransform* bar = UiKit::MakeAt("Progress", play->transform(), {0.5f, 0.855f}, {560, 70});
    // The bar's track is the count's backing: the shared one, so the count reads over the arena.
    UiKit::MakeBacking(bar);
    // Both horizontal anchors start at 0, so the bar begins empty. ShowProgress moves only the
    // right one, which widens the fill without touching its left edge or height.
    RectTransform* fill = UiKit::MakeBox("Fill", bar->transform(), {0, 0}, {0, 1});
    UiKit::MakeImage(fill, d.look.progressFill);
    panel->_fillProgress = fill;
    panel->_tmpProgressValue =
        UiKit::MakeText(UiKit::MakePanel("Value", bar->transform()), "0/0", 52, Color::White());
    // Narrower than the bar, clear of the in-game booster tiles at the right edge.
    UiKit::MakeHint("Hint", play->transform(), {0.26f, 0.785f}, {0.74f, 0.825f}, d.text.hint, 40);

    character->_joystick = Joystick::Create(play->transform(), {0, -520}, {1080, 860}, 300, true);
    const BoosterButtonDef button = BoosterLook(d);
    // The seconds are copied into the handler, which runs long after this function has returned,
    // so it needs no reference to the definition.
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kTimeBooster, d.text.timeGlyph,
                                                      d.text.timeLabel, {400, 560}, button,
                                                      [s = d.boosterMoreTime] { MoreTime(s); });
    // MoreSpeed is passed directly as the handler because it takes the factor itself. The call
    // returns the new booster, whose increaseValue is then set from the definition.
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kSpeedBooster, d.text.speedGlyph,
                                                          d.text.speedLabel, {400, 280}, button, MoreSpeed)
        ->increaseValue = d.boosterSpeed;
    // Hidden last, once everything inside is wired up; the start screen is what shows first.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

// The order matters here: the control comes first because the steps below fill its fields, the
// camera and the play panel need the finished character, and glyph warming needs the finished
// panel.
void BuildScene(Scene&) {
    const Game9Def& d = Game9Def::Current();
    Game9Control* control = SceneBuild::BeginLevel<Game9Control>("Game9Control");
    control->_allGameLevels = d.levels;
    control->_rangeX = d.arena.rangeX;
    control->_rangeZ = d.arena.rangeZ;
    control->_reviveExtraSeconds = d.reviveExtraSeconds;

    // One builder serves the player and the opponents; Blood makes a separate instance from it for
    // each figure.
    const PrefabBuilder blood = EffectPrefab::Particles("Blood", {"blood_splash"}, true);
    BuildArena(d);
    BuildClouds(d);
    CharacterControl* character = BuildCharacter(d, blood);
    control->_characterControl = character;
    control->_enemyHandle = BuildEnemies(d, blood);
    control->_cameraControl = BuildCamera(d, character->transform());
    // Steering starts with play: the scene's start hook hands the character to the stick.
    control->_onGameStart.push_back([] {
        if (CharacterControl* c = CharacterControl::I()) c->OnActiveControl();
    });

    Canvas* canvas = UiKit::MakeCanvas("Game9Canvas", 10);
    Game9::PanelInGame* panel = BuildPlayPanel(canvas->transform(), d, character);
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.title = d.text.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    // The start screen may come without a booster container; the tiles are then left out and the
    // rest of the scene is still built.
    if (start.boosterContainer) {
        const BoosterButtonDef button = BoosterLook(d);
        // The position is slot 0 of a row of two, and the speed tile takes slot 1. Adding a third
        // booster means changing the count in both calls.
        BoosterKit::AddPreGameBooster<ActionBooster>(
            start.boosterContainer, d.text.timeGlyph, d.text.timeLabel,
            HomeBoosterRow::Position(0, 2, button), button, kTimeBooster,
            [s = d.boosterMoreTime] { MoreTime(s); }, true);
        BoosterKit::AddPreGameBooster<MultiplierBooster>(
            start.boosterContainer, d.text.speedGlyph, d.text.speedLabel,
            HomeBoosterRow::Position(1, 2, button), button, kSpeedBooster, MoreSpeed, true)
            ->increaseValue = d.boosterSpeed;
    }
    ReviveKit::AddReviveOffer(canvas->transform());
    // The play panel's texts and every digit of its clock and progress are laid out with the scene.
    UiKit::WarmPanelGlyphs(panel->transform());
    // At this point the texts hold only "00:00" and "0/0", so warming the panel alone would not
    // cover the other digits that appear during play.
    UiKit::WarmGlyphs(panel->_tmpTimeCounter, UiKit::kClockGlyphs);
    UiKit::WarmGlyphs(panel->_tmpProgressValue, "0123456789/");
}

// Nothing is built here: BuildScene is handed over as a callback for the scene under kBuildIndex.
void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game9Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game9
