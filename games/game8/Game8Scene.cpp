// The shape-row game's scene: a start platform, the rows of glass tiles with their shape marks over a deep
// hall, the end platform, the player, the camera with its poses, and the screens with the shape buttons.
#include "games/game8/Game8Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game8/Board.h"
#include "games/game8/CameraControl.h"
#include "games/game8/Game8Autopilot.h"
#include "games/game8/Game8Control.h"
#include "games/game8/Game8Def.h"
#include "games/game8/PanelInGame.h"
#include "games/game8/PlayerControl.h"
#include "games/game8/UIButtonShape.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <string>

namespace Game8 {

namespace {

/// Both step-time boosters: before the level (it also starts play) and once during it.
constexpr const char* kBoosterName = "MoreTimePerStep";
/// Thickness of the platforms; their tops are level with the tiles' tops (y = 0).
constexpr float kPlatformThickness = 0.8f;
/// Glyphs of the shape buttons, indexed by shape.
constexpr const char* kGlyphs[] = {"\u25B2", "\u25CF", "\u25A0"};
/// World size of a mark across, per shape (a triangle fills less of its circle than a disc does).
constexpr float kMarkSize[] = {1.5f, 1.15f, 0.95f};
/// Ray segments of each mark's prism: a triangle, a disc, and a box for the square.
constexpr int kMarkSegments[] = {3, 28, 0};

// The emission is a quarter of the colour, so a pane keeps some tint where little light falls: a
// red of 0.70 emits 0.175. Both sides are drawn because tilted shards and panes can be seen from
// behind.
std::shared_ptr<Material> Glass(const Color& c) {
    auto m = Material::Create(c, ShadingMode::Transparent);
    m->emission = Color{c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 0};
    m->doubleSided = true;
    return m;
}

// Meshes and glass materials shared by every tile of the board, so changing one of these materials
// recolours all the panes that use it. The marks share only their meshes; BuildTile gives each its
// own material.
struct Looks {
    std::shared_ptr<Mesh> glass;
    std::shared_ptr<Material> main, pink, green, shard;
    std::shared_ptr<Mesh> marks[kShapeCount];
};

Looks MakeLooks(const Game8Def& d) {
    Looks l;
    // One unit wide and deep, so the tile's scale gives the real size: with the defaults a pane
    // comes out 2.4 by 0.12 by 2.8.
    l.glass = Mesh::CreateBox({1, d.board.tileThickness, 1});
    l.main = Glass(d.look.glass);
    l.pink = Glass(d.look.glassPink);
    l.green = Glass(d.look.glassGreen);
    l.shard = Glass(d.look.shard);
    // Each mark mesh is one unit across (a cylinder of radius 0.5 or a unit box), so its scale is
    // directly its size across. A segment count of 0 selects the box.
    for (int s = 0; s < kShapeCount; ++s)
        l.marks[s] = kMarkSegments[s] > 0 ? Mesh::CreateCylinder(0.5f, 1, kMarkSegments[s])
                                          : Mesh::CreateBox({1, 1, 1});
    return l;
}

GameObject* Pane(const char* name, Transform* parent, const Looks& l, const std::shared_ptr<Material>& m,
                 float thickness) {
    GameObject* g = GameObject::Create(name, parent);
    // Lowered by half its thickness, so the top face lies at the tile's own origin, y = 0. The
    // tile's scale multiplies offset and thickness alike, so this holds for any y scale.
    g->transform()->SetLocalPosition({0, -thickness * 0.5f, 0});
    g->AddComponent<MeshFilter>()->mesh = l.glass;
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetMaterial(m);
    r->castShadows = false;
    return g;
}

// Builds one tile under its row: three panes in the same place, the broken glass and one mark per
// shape. Only the main pane starts active; the rest is stored in the Tile's fields to be switched
// on later.
Tile* BuildTile(const std::string& name, Transform* row, float x, const Game8Def& d, const Looks& l) {
    const Vector3 scale = d.board.tileScale;
    const float thickness = d.board.tileThickness;
    GameObject* g = GameObject::Create(name, row);
    g->transform()->SetLocalPosition({x, 0, 0});
    // This scale reaches every child, so all offsets and sizes below are in tile units, not world
    // units. Tile also keeps it in _originalScale, as the size to return to after the row has been
    // shrunk.
    g->transform()->SetLocalScale(scale);
    Tile* tile = g->AddComponent<Tile>();
    tile->_originalScale = scale;
    tile->_blinkSeconds = d.board.blinkSeconds;
    tile->_glassMain = Pane("GlassMain", g->transform(), l, l.main, thickness);
    tile->_glassPink = Pane("GlassPink", g->transform(), l, l.pink, thickness);
    tile->_glassGreen = Pane("GlassGreen", g->transform(), l, l.green, thickness);
    // The panes overlap exactly, so the pink and green ones start hidden; with two active at once
    // their transparent colours would blend.
    tile->_glassPink->SetActive(false);
    tile->_glassGreen->SetActive(false);

    // The broken glass: a few shards sagging below where the tile was.
    GameObject* broken = GameObject::Create("GlassBreak", g->transform());
    // Positions in tile units: x and z stay within half a tile of the centre, and x = -0.3 becomes
    // -0.72 in the world at a scale of 2.4. The y values step down to -1.1 for the sagging look.
    const Vector3 shards[] = {{-0.3f, -0.15f, 0.28f}, {0.28f, -0.35f, -0.22f}, {0.05f, -0.7f, 0.12f},
                              {-0.22f, -1.1f, -0.3f}, {0.32f, -0.05f, 0.36f}};
    for (const Vector3& p : shards) {
        GameObject* s = SceneBuild::Box("Shard", broken->transform(), p, {0.34f, thickness, 0.3f}, l.shard,
                                        false, false);
        // The tilt follows from the position, so it differs per shard but is the same on every
        // build. The second shard, at x = 0.28 and z = -0.22, turns -7.7 degrees about x and 16.8
        // about z.
        s->transform()->SetLocalEulerAngles({35 * p.z, 0, 60 * p.x});
    }
    broken->SetActive(false);
    tile->_glassBreak = broken;

    // A mark of each shape lying on the glass, undoing the tile's uneven scale; each its own material, so
    // tinting the safe one tints nothing else.
    for (int s = 0; s < kShapeCount; ++s) {
        GameObject* m = GameObject::Create(kMarkNames[s], g->transform());
        // The mark is 0.02 thick around this height, so it spans 0.002 to 0.022 above the glass.
        // Lying level with the pane's top, it would flicker against it.
        m->transform()->SetLocalPosition({0, 0.012f, 0});
        // Dividing by the tile's scale cancels it: the triangle gets 1.5 / 2.4 = 0.625 in x and
        // 1.5 / 2.8 = 0.536 in z, and is 1.5 across both ways in the world. The tile's x and z
        // scale must therefore not be zero.
        m->transform()->SetLocalScale({kMarkSize[s] / scale.x, 0.02f, kMarkSize[s] / scale.z});
        m->AddComponent<MeshFilter>()->mesh = l.marks[s];
        auto* r = m->AddComponent<MeshRenderer>();
        r->SetMaterial(Material::Create(d.look.mark, ShadingMode::Unlit));
        r->castShadows = false;
        m->SetActive(false);
        // Stored at the shape's number, the same index that kMarkNames, kGlyphs and the shape
        // buttons use; the orders must stay in step.
        tile->_shapeMapper[static_cast<size_t>(s)] = m;
    }
    return tile;
}

float RowZ(const Game8Def& d, int row) {
    return d.board.firstRowZ + static_cast<float>(row) * d.board.rowSpacing;
}

/// The far edge of the last row: where the end platform begins.
float BoardEndZ(const Game8Def& d) {
    // Half a tile past the last row's centre plus a gap of 0.6: 29 + 1.4 + 0.6 = 31 with the
    // defaults. It needs at least one row, which Game8Def::Read ensures for a loaded file.
    return RowZ(d, static_cast<int>(d.board.rows.size()) - 1) + d.board.tileScale.z * 0.5f + 0.6f;
}

// Creates one Line per entry of the row list and its tiles from left to right. The lines are
// stored in the order of increasing z, the order in which the player crosses them.
BoardControl* BuildBoard(const Game8Def& d, const Looks& l) {
    GameObject* root = GameObject::Create("Board");
    BoardControl* board = root->AddComponent<BoardControl>();
    const std::shared_ptr<Material> frame = Material::Create(d.look.frame);
    for (size_t r = 0; r < d.board.rows.size(); ++r) {
        const int tiles = d.board.rows[r].tiles;
        const float z = RowZ(d, static_cast<int>(r));
        GameObject* rowObj = GameObject::Create("Line_" + std::to_string(r), root->transform());
        rowObj->transform()->SetLocalPosition({0, 0, z});
        Line* line = rowObj->AddComponent<Line>();
        // Distance between the centres of the two outer tiles, used to centre the row on x = 0.
        // Three tiles at 2.7 apart span 5.4 and sit at -2.7, 0 and 2.7; four span 8.1 and start at
        // -4.05.
        const float width = static_cast<float>(tiles - 1) * d.board.tileSpacing;
        for (int t = 0; t < tiles; ++t)
            line->_tiles.push_back(BuildTile("Tile_" + std::to_string(r) + "_" + std::to_string(t),
                                             rowObj->transform(), -width * 0.5f + t * d.board.tileSpacing, d, l));
        // A steel beam under each row's near and far edge, so the row reads even while its tiles are hidden.
        for (float side : {-1.0f, 1.0f})
            SceneBuild::Box("Beam", rowObj->transform(), {0, -0.35f, side * (d.board.tileScale.z * 0.5f + 0.1f)},
                            {width + d.board.tileScale.x + 0.4f, 0.18f, 0.18f}, frame);
        board->_lines.push_back(line);
    }
    return board;
}

void BuildHall(const Game8Def& d) {
    // The near edge of row 0 less the same 0.6 gap as at the far end: 3.8 - 1.4 - 0.6 = 1.8. With
    // a depth of 6 the start platform runs from z = -4.2 to 1.8, so it lies under the player's
    // start at z = 0.
    const float startFar = d.board.firstRowZ - d.board.tileScale.z * 0.5f - 0.6f;
    const float depth = d.board.platformDepth;
    const float width = d.board.platformWidth;
    SceneBuild::Box("StartPlatform", nullptr, {0, -kPlatformThickness * 0.5f, startFar - depth * 0.5f},
                    {width, kPlatformThickness, depth}, d.look.platform, true);
    SceneBuild::Box("EndPlatform", nullptr, {0, -kPlatformThickness * 0.5f, BoardEndZ(d) + depth * 0.5f},
                    {width, kPlatformThickness, depth}, d.look.endPlatform, true);
    // The box is 1 thick, so a centre half a unit below floorY puts its top at floorY. Its 200
    // units of length, centred 20 past row 0, reach well beyond both platforms.
    GameObject* floor = SceneBuild::Box("HallFloor", nullptr, {0, d.board.floorY - 0.5f, RowZ(d, 0) + 20},
                                        {120, 1, 200}, d.look.floor);
    // Gives the limp figure something to land on after it drops through a broken tile.
    floor->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
}

// PlayerControl looks up its Animator and RagdollControl in Awake, so it is added only after the
// figure and its ragdoll are built. The jump values are copied from the definition, and endPoint
// serves both the winning jump and a revive past the last row.
PlayerControl* BuildPlayer(const Game8Def& d, Transform* endPoint) {
    HumanoidOptions options;
    options.name = "Player";
    options.number = 456;
    GameObject* g = HumanoidBuilder::Build(options, nullptr);
    RagdollBuilder::Build(g);  // now, so a fall mid-play builds nothing
    g->SetTag("Player");
    SkinKit::DressPlayer(g->GetComponent<Humanoid>());
    PlayerMarker::Add(g);
    PlayerControl* player = g->AddComponent<PlayerControl>();
    player->_timeJump = d.jump.timeJump;
    player->_delayJump = d.jump.delayJump;
    player->_heightJump = d.jump.heightJump;
    player->_fallPush = d.jump.fallPush;
    player->_posJumpWin = endPoint;
    return player;
}

// The camera itself starts in the lobby pose. Two empty objects hold the start and win poses, so
// CameraControl can read position and rotation from plain transforms.
CameraControl* BuildCamera(const Game8Def& d, Transform* player, const Vector3& endPoint) {
    const CameraDef& c = d.camera;
    Camera* cam = SceneBuild::MainCamera(c.lobbyPosition, c.lobbyLookAt, c.fieldOfView, d.look.sky);
    CameraControl* control = cam->gameObject()->AddComponent<CameraControl>();
    control->_target = player;
    control->_speedFollow = c.speedFollow;
    GameObject* start = GameObject::Create("CamStart");
    start->transform()->SetPosition(c.startPosition);
    // The position is set first, since LookAt turns the object from where it stands at that
    // moment.
    start->transform()->LookAt(c.startLookAt);
    GameObject* win = GameObject::Create("CamWin");
    win->transform()->SetPosition(endPoint + c.winOffset);
    // With the defaults the end point is at z = 33.4, so the win camera stands at (0, 4, 41.9) and
    // aims at (0, 1, 33.4).
    win->transform()->LookAt(endPoint + c.winLookOffset);
    control->_posStartFollow = start->transform();
    control->_posCamWin = win->transform();
    return control;
}

void BuildShapeButtons(Transform* play, const Game8Def& d) {
    for (int s = 0; s < kShapeCount; ++s) {
        // The three buttons sit at 0.2, 0.5 and 0.8 of the panel's width.
        const float x = 0.2f + 0.3f * static_cast<float>(s);
        // Above the bottom advertisement strip (the native banner is 100 dp tall), which would cover them.
        Button* b = UiKit::MakeButton(kShapeButtons[s], play, {x, 0.18f}, {240, 240}, d.look.button, "");
        // UIButtonShape writes the face colour itself on a press, so the button's own state
        // tinting is off and cannot overwrite it.
        b->transition = SelectableTransition::None;
        // The glyph is a child of the button and so grows and shrinks with its pulse.
        UiKit::MakeText(UiKit::MakePanel("Glyph", b->transform()), kGlyphs[s], 170, d.look.buttonGlyph);
        auto* shape = b->gameObject()->AddComponent<UIButtonShape>();
        shape->_img = b->GetComponent<Image>();
        shape->_id = static_cast<TypeShape>(s);
        // Both captures are copies, so each button keeps its own number after the loop ends.
        b->onClick.Connect([shape, s] { shape->OnClick(s); });
    }
}

Game8::PanelInGame* BuildPlayPanel(Transform* root, const Game8Def& d) {
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    auto* panel = play->gameObject()->AddComponent<Game8::PanelInGame>();
    RectTransform* clockBack = UiKit::MakeAt("ClockBack", play->transform(), {0.5f, 0.93f}, {380, 150});
    UiKit::MakeBacking(clockBack);
    panel->_tmpTimeCounter =
        UiKit::MakeText(UiKit::MakePanel("Clock", clockBack->transform()), "00:00", 100, Color::White());
    UiKit::MakeHint("Hint", play->transform(), {0.12f, 0.25f}, {0.88f, 0.29f}, d.text.hint, 44);
    BuildShapeButtons(play->transform(), d);
    // Copied into a local so the callback holds the number itself and does not depend on the
    // definition when the booster is used.
    const float seconds = d.boosterIncreaseValue;
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kBoosterName, d.text.boosterGlyph,
                                                      d.text.boosterLabel, {390, 700}, BoosterButtonDef::Load(),
                                                      [seconds] {
                                                          if (Game8Control* c = Game8Control::I())
                                                              c->AddMoreTime(seconds);
                                                      });
    // Built inactive, because the scene opens on the start screen.
    play->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

// The order follows the references: the controller first, as the other parts are stored in it,
// then the end point for the player, and the player for the camera that follows it.
void BuildScene(Scene&) {
    const Game8Def& d = Game8Def::Current();
    Game8Control* control = SceneBuild::BeginLevel<Game8Control>("Game8Control");
    control->_allGameLevels = d.levels;
    control->_cameraStartSeconds = d.camera.startSeconds;

    const Looks looks = MakeLooks(d);
    BuildHall(d);
    control->_boardControl = BuildBoard(d, looks);
    GameObject* end = GameObject::Create("PosJumpWin");
    // Four tenths of the way into the end platform: 31 + 6 * 0.4 = 33.4 with the defaults. Its y
    // of 0 is the platform's top, so the figure lands on the surface.
    const Vector3 endPoint{0, 0, BoardEndZ(d) + d.board.platformDepth * 0.4f};
    end->transform()->SetPosition(endPoint);
    PlayerControl* player = BuildPlayer(d, end->transform());
    control->_playerControl = player;
    control->_cameraControl = BuildCamera(d, player->transform(), endPoint);

    Canvas* canvas = UiKit::MakeCanvas("Game8Canvas", 10);
    Game8::PanelInGame* panel = BuildPlayPanel(canvas->transform(), d);
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.title = d.text.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(canvas->transform(), home);
    const float seconds = d.boosterIncreaseValue;
    // Without a container on the start screen there is no pre-game booster; the one in the play
    // panel is still offered.
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<ActionBooster>(start.boosterContainer, d.text.boosterGlyph,
                                                     d.text.boosterLabel, {0, 0},
                                                     BoosterButtonDef::Load(), kBoosterName,
                                                     [seconds] {
                                                         // Sets the value where the in-game booster calls
                                                         // AddMoreTime, since no step is running yet. Being
                                                         // an assignment, it gives the same bonus even if it
                                                         // runs twice.
                                                         if (Game8Control* c = Game8Control::I())
                                                             c->TimeBooster = seconds;
                                                     },
                                                     true);
    ReviveKit::AddReviveOffer(canvas->transform());
    // The play panel's texts and every digit of its clock are laid out with the scene, not on a frame.
    UiKit::WarmPanelGlyphs(panel->transform());
    // The clock is warmed separately because its starting text contains only zeros, while play
    // will show all ten digits.
    UiKit::WarmGlyphs(panel->_tmpTimeCounter, UiKit::kClockGlyphs);
}

void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game8Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game8
