// The candy game's scene: a playroom with closed tins on a mat, the candy shapes cut from their outlines,
// the needle, the player behind the tins with a guard at the side, the camera poses and the screens.
#include "games/game3/Game3Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/anim/HumanoidDressing.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/behaviours/MyPath.h"
#include "gameplay/effects/BloodPS.h"
#include "gameplay/effects/EffectPrefab.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game3/CameraControl.h"
#include "games/game3/CandyMesh.h"
#include "games/game3/Dalgona.h"
#include "games/game3/DalgonaCase.h"
#include "games/game3/EnemyController.h"
#include "games/game3/Game3Autopilot.h"
#include "games/game3/Game3Control.h"
#include "games/game3/Game3Def.h"
#include "games/game3/NeedleControl.h"
#include "games/game3/PanelInGame.h"
#include "games/game3/PlayerControl.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game3 {

namespace {

/// The more-time boosters: seconds more on the countdown, before the level (the bonus the countdown starts
/// with; it does not start play) or once during it.
constexpr const char* kBoosterName = "AddMoreTime";
// Seconds granted by both boosters, in their callbacks and as their grant amount. The "+15s"
// captions in BuildScreens are plain text, so a new value here needs both of them changed by hand.
constexpr int kMoreTimeSeconds = 15;

// Makes one shadowless candy mesh under the given parent. The object gets no offset of its own:
// the polygons are already in candy space, around the candy's centre. The material is shared
// between pieces, while each piece has its own mesh.
GameObject* Shape(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                  const std::shared_ptr<Material>& material) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetMaterial(material);
    r->castShadows = false;
    return g;
}

// Turns a pose into an empty, parentless object, so that CameraControl can be given a transform to
// move to. The pose's look-at point or Euler angles are already resolved into a rotation here.
GameObject* Marker(const std::string& name, const PoseDef& pose) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(pose.position);
    g->transform()->SetRotation(pose.rotation());
    return g;
}

// Builds the static surroundings around the world origin, with y = 0 as the top of the floor that
// the other heights are measured from.
void BuildRoom(const RoomDef& room, const CasesDef& cases) {
    GameObject* ground = GameObject::Create("Floor");
    ground->transform()->SetPosition({0, -0.5f, 0});
    // One unit thick and centred at -0.5, so its top face lies exactly at y = 0, level with the
    // visible tiles below.
    ground->AddComponent<BoxCollider>()->SetSize({room.halfWidth * 2, 1, room.depth * 3});
    ground->isStatic = true;
    // The z centre works out to -depth / 2. With depth 10 the tiles run from z = -20 to 10: they
    // end at the back wall and reach behind the camera's start at z = -13.
    SceneBuild::Box("FloorTiles", nullptr, {0, -0.05f, room.depth / 2 - room.depth},
                    {room.halfWidth * 2, 0.1f, room.depth * 3}, Material::Create(room.floorColor));
    // The mat the tins stand on, a little wider than the grid of tins.
    float extent = 0;
    // Takes the largest distance from the origin on either axis, because the mat is a square
    // centred on the origin; an off-centre tin therefore widens it on every side.
    for (const Vector3& p : cases.positions)
        extent = std::max({extent, std::abs(p.x), std::abs(p.z)});
    // With the default cases the extent is 1.45, so the mat is 2.9 + 2.6 + 1.2 = 6.7 wide. The
    // tins reach 2.75 from the centre and the mat 3.35, which leaves a border of 0.6.
    const float mat = 2 * extent + cases.size + 1.2f;
    SceneBuild::Box("Mat", nullptr, {0, 0.005f, 0}, {mat, 0.01f, mat}, Material::Create(room.matColor));
    const float h = room.wallHeight;
    auto wall = Material::Create(room.wallColor);
    auto side = Material::Create(room.sideWallColor);
    // Walls are centred at half their height so that they stand on y = 0. The back wall is 0.3
    // thick around z = depth, so its inner face is at depth - 0.15.
    SceneBuild::Box("BackWall", nullptr, {0, h / 2, room.depth}, {room.halfWidth * 2, h, 0.3f}, wall);
    SceneBuild::Box("WallLeft", nullptr, {-room.halfWidth, h / 2, 0}, {0.3f, h, room.depth * 3}, side);
    SceneBuild::Box("WallRight", nullptr, {room.halfWidth, h / 2, 0}, {0.3f, h, room.depth * 3}, side);
    // Steps painted on the back wall in bright blocks, the playroom's only decoration.
    const Color steps[] = {{0.95f, 0.55f, 0.62f, 1}, {0.55f, 0.72f, 0.93f, 1}, {0.98f, 0.88f, 0.45f, 1}};
    for (int i = 0; i < 6; ++i) {
        // The spacing of 1.2 equals the block width, so the steps touch without gaps: x runs from
        // -7.5 to -1.5 for a half width of 9.
        const float x = -room.halfWidth + 1.5f + static_cast<float>(i) * 1.2f;
        // Heights grow from 0.6 to 5.1, and each block is centred at half its height to stand on
        // the floor. At depth - 0.5 and 0.7 deep, its back just meets the wall's inner face.
        const float y = 0.6f + static_cast<float>(i) * 0.9f;
        SceneBuild::Box("Step_" + std::to_string(i), nullptr, {x, y / 2, room.depth - 0.5f}, {1.2f, y, 0.7f},
                        Material::Create(steps[i % 3]));
    }
}

// Builds one closed tin whose origin is the spot where the candy lies, not the tin's base. The
// room floor is therefore at local y = -pos.y, and the heights below are converted to that frame.
// The index k gives the name and the lid colour.
DalgonaCase* BuildCase(int k, const Vector3& pos, const CasesDef& def, const std::shared_ptr<Material>& tin,
                       const std::shared_ptr<Material>& floor) {
    GameObject* root = GameObject::Create("Case_" + std::to_string(k));
    root->transform()->SetPosition(pos);
    // The layer is set on the root because the tin's tap collider is added there too; BuildPlayer
    // puts the same constant in the player's selection mask.
    root->layer = kCaseLayer;
    const float s = def.size;
    // Rim height in the case's own frame. For height 0.3 and pos.y 0.12 it is 0.18.
    const float wallTop = def.height - pos.y;
    const float wall = 0.1f;
    // The candy lies on the paper floor at the case's origin.
    SceneBuild::Box("Floor", root->transform(), {0, -pos.y / 2, 0}, {s - 2 * wall, pos.y, s - 2 * wall},
                    floor, false, false);
    // The walls span local y from -pos.y to wallTop: with the defaults from -0.12 to 0.18, so the
    // centre is 0.03 and the full height 0.3, equal to def.height.
    const float wallCentre = (wallTop - pos.y) / 2;
    const float wallHeight = wallTop + pos.y;
    SceneBuild::Box("WallN", root->transform(), {0, wallCentre, (s - wall) / 2}, {s, wallHeight, wall}, tin,
                    false, false);
    SceneBuild::Box("WallS", root->transform(), {0, wallCentre, -(s - wall) / 2}, {s, wallHeight, wall}, tin,
                    false, false);
    SceneBuild::Box("WallE", root->transform(), {(s - wall) / 2, wallCentre, 0}, {wall, wallHeight, s}, tin,
                    false, false);
    SceneBuild::Box("WallW", root->transform(), {-(s - wall) / 2, wallCentre, 0}, {wall, wallHeight, s}, tin,
                    false, false);
    // A single box covers the whole footprint, so a tap anywhere on the tin hits the root that
    // carries DalgonaCase. The extra 0.1 of height adds 0.05 above the rim and 0.05 below the
    // base.
    auto* box = root->AddComponent<BoxCollider>();
    box->SetCenter({0, wallCentre, 0});
    box->SetSize({s, wallHeight + 0.1f, s});

    // Colours repeat when there are more cases than colours: with four, case 4 takes colour 0
    // again. The empty list is tested first, since the remainder by zero would be undefined.
    const Color lidColour = def.lidColors.empty()
                                ? Color{0.2f, 0.6f, 0.55f, 1}
                                : def.lidColors[static_cast<size_t>(k) % def.lidColors.size()];
    // The lid is 0.08 thick and centred 0.04 above the rim, so it rests on the walls, and it
    // overhangs them by 0.03 on each side.
    GameObject* lid =
        SceneBuild::Box("Lid", root->transform(), {0, wallTop + 0.04f, 0}, {s + 0.06f, 0.08f, s + 0.06f},
                        Material::Create(lidColour), true, false);
    // A white badge on the lid, the same on every case: nothing tells which shape is inside.
    GameObject* badge = GameObject::Create("Badge", lid->transform());
    badge->transform()->SetLocalPosition({0, 0.55f, 0});
    badge->transform()->SetLocalScale({0.45f, 0.2f, 0.45f});
    badge->AddComponent<MeshFilter>()->mesh = Mesh::CreateCylinder(0.5f, 1, 24);
    badge->AddComponent<MeshRenderer>()->SetMaterial(Material::Create({0.98f, 0.97f, 0.93f, 1}));

    DalgonaCase* c = root->AddComponent<DalgonaCase>();
    // The badge is a child of the lid, so moving or hiding the cover takes the badge with it.
    c->_cover = lid;
    return c;
}

// Cuts the outline into pieces and assembles a playable candy: outer and inner slabs with contact
// spheres, the pressed line, the path along the outline, and the shape's own times. The three
// materials are shared by all the candies.
Dalgona* BuildDalgona(const ShapeDef& shape, const CandyDef& candy, const std::shared_ptr<Material>& outerMat,
                      const std::shared_ptr<Material>& innerMat, const std::shared_ptr<Material>& lineMat) {
    const CandyCut cut = CandyMesh::Cut(shape.outline, candy);
    GameObject* root = GameObject::Create("Dalgona_" + shape.name);
    const float t = candy.thickness;
    for (size_t i = 0; i < cut.outer.size(); ++i) {
        GameObject* g = Shape("Out_" + std::to_string(i), root->transform(),
                              CandyMesh::Slab(cut.outer[i].polygon, 0, t), outerMat);
        // The tag tells outer pieces from shape pieces, which carry "Dalgona_In".
        g->SetTag("Dalgona_Out");
        auto* sphere = g->AddComponent<SphereCollider>();
        // The centre comes from the cut and lies off the outline by the contact offset. With 0.05
        // offset and 0.06 radius the sphere, seen from above, still reaches 0.01 across the
        // outline.
        sphere->SetCenter(cut.outer[i].contactCentre);
        sphere->SetRadius(candy.contactRadius);
        // Triggers report an overlap with the needle's tip without pushing it away.
        sphere->SetTrigger(true);
        g->AddComponent<DalgonaPartOut>()->_dirrr = 1;
    }
    for (size_t i = 0; i < cut.inner.size(); ++i) {
        // A hair thicker than the outer pieces, so the pressed shape stands out where they meet.
        GameObject* g = Shape("In_" + std::to_string(i), root->transform(),
                              CandyMesh::Slab(cut.inner[i].polygon, 0, t * 1.04f), innerMat);
        g->SetTag("Dalgona_In");
        auto* sphere = g->AddComponent<SphereCollider>();
        sphere->SetCenter(cut.inner[i].contactCentre);
        sphere->SetRadius(candy.contactRadius);
        sphere->SetTrigger(true);
        // Neighbours crack opposite ways, so a cracked shape shows its seams.
        g->AddComponent<DalgonaPartIn>()->_dirrr = i % 2 == 0 ? 1 : -1;
        // The line starts at the top of the inner slab and rises just above it: for thickness
        // 0.05, from 0.052 to 0.055. It is a child of the piece so that it moves with it, and the
        // cut must supply one line for each inner piece.
        Shape("Line", g->transform(), CandyMesh::Slab(cut.lines[i], t * 1.04f, t * 1.1f), lineMat);
    }
    // The path lies at the top of the outer pieces, and the outline's second coordinate becomes z:
    // the point (0.4, 0.3) turns into (0.4, 0.05, 0.3) for thickness 0.05.
    std::vector<Vector3> path;
    path.reserve(cut.path.size());
    for (const Vector2& p : cut.path)
        path.emplace_back(p.x, t, p.y);
    // Linear segments keep the corners of the outline sharp; a smoothed curve would leave the line
    // the pieces were cut along.
    root->AddComponent<Spline>()->SetPoints(std::move(path), SplineType::Linear, true);
    Dalgona* d = root->AddComponent<Dalgona>();
    // Each candy carries its own times, so the rules of play follow from the candy in use rather
    // than from the level.
    d->_totalTime = shape.totalTime;
    d->_stableTime = shape.stableTime;
    d->_unStableTime = shape.unStableTime;
    // All candies are built up front and left hidden at the position they were created with; one
    // has to be placed in a case and activated before it can be played.
    root->SetActive(false);
    return d;
}

// Builds the needle with the root's origin at its tip. The contact sphere and the leaning pivot
// share that origin, so tilting or animating the child does not shift the contact point.
NeedleControl* BuildNeedle(const NeedleDef& def) {
    GameObject* root = GameObject::Create("Needle");
    auto* body = root->AddComponent<Rigidbody>();
    // Kinematic and without gravity: code sets the needle's position, and forces or contacts do
    // not move it.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* tip = root->AddComponent<SphereCollider>();
    tip->SetRadius(def.tipRadius);
    tip->SetTrigger(true);
    // The animated child pivots at the tip, leaning away from the camera's side of the candy.
    GameObject* pivot = GameObject::Create("needle", root->transform());
    // The lean is split over two axes. For 22 it gives -11 degrees about x and -22 about z, which
    // together tilt the needle about 24.5 degrees from upright.
    pivot->transform()->SetLocalEulerAngles({-def.lean * 0.5f, 0, -def.lean});
    auto steel = Material::Create(def.color);
    GameObject* shaft = GameObject::Create("Shaft", pivot->transform());
    // The shaft starts 0.06 above the pivot, leaving room for the point beneath it. With length
    // 1.1 it ends at 1.16, where the bead centred at 1.2 covers its end.
    shaft->transform()->SetLocalPosition({0, def.length / 2 + 0.06f, 0});
    shaft->AddComponent<MeshFilter>()->mesh = Mesh::CreateCylinder(0.022f, def.length, 12);
    shaft->AddComponent<MeshRenderer>()->SetMaterial(steel);
    GameObject* point = GameObject::Create("Point", pivot->transform());
    point->transform()->SetLocalPosition({0, 0.07f, 0});
    // Turned upside down so that the cone's apex points at the candy.
    point->transform()->SetLocalEulerAngles({180, 0, 0});
    point->AddComponent<MeshFilter>()->mesh = Mesh::CreateCone(0.044f, 0.07f, 12);
    point->AddComponent<MeshRenderer>()->SetMaterial(steel);
    GameObject* bead = GameObject::Create("Bead", pivot->transform());
    bead->transform()->SetLocalPosition({0, def.length + 0.1f, 0});
    bead->transform()->SetLocalScale(Vector3(0.13f));
    bead->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveType::Sphere);
    bead->AddComponent<MeshRenderer>()->SetMaterial(Material::Create({0.9f, 0.2f, 0.25f, 1}));
    root->AddComponent<Animator>()->LoadController("needle");
    NeedleControl* needle = root->AddComponent<NeedleControl>();
    needle->_offsetPosInit = def.offsetPosInit;
    // At 0.075 the whole outline needs about 13.3 seconds of holding. A default shape allows 3.6
    // safe seconds per hold, about 0.27 of the outline, so it takes at least four safe holds
    // within its 25 seconds.
    needle->_speed = def.speed;
    root->SetActive(false);
    return needle;
}

PlayerControl* BuildPlayer(const FiguresDef& def) {
    HumanoidOptions options;
    options.name = "Player";
    options.number = 1;
    GameObject* g = HumanoidBuilder::Build(options);
    g->transform()->SetPosition(def.playerPosition);
    g->transform()->SetEulerAngles({0, def.playerYaw, 0});
    g->SetTag("Player");
    SkinKit::DressPlayer(g->GetComponent<Humanoid>());
    PlayerControl* player = g->AddComponent<PlayerControl>();
    // The mask has one bit per layer, so layer 8 becomes 256. Assigning the layer number itself
    // would select other layers.
    player->_layerSelect = 1u << kCaseLayer;
    // Instantiate may yield nothing; the effect pointer is then left as it was. The splash is bare
    // particles and needs BloodPS added, whereas the pool's prefab is expected to carry its own.
    if (GameObject* b =
            GameObject::Instantiate(EffectPrefab::Particles("BloodSplash", {"blood_splash"}, false))) {
        b->name = "Player_Blood";
        player->_fxBlood = b->AddComponent<BloodPS>();
    }
    if (GameObject* p = GameObject::Instantiate(BloodPS::Prefab())) {
        p->name = "Player_BloodPool";
        player->_fxPoolBlood = p->GetComponent<BloodPS>();
    }
    return player;
}

EnemyController* BuildGuard(const FiguresDef& def) {
    // A copy of the default look, so the guard's colours do not change the other figures.
    HumanoidDef look = HumanoidDef::Default();
    look.colors[static_cast<size_t>(HumanoidSlot::Top)] = {0.86f, 0.18f, 0.40f, 1};
    look.colors[static_cast<size_t>(HumanoidSlot::Trousers)] = {0.80f, 0.16f, 0.36f, 1};
    look.colors[static_cast<size_t>(HumanoidSlot::Shoes)] = {0.08f, 0.08f, 0.08f, 1};
    look.colors[static_cast<size_t>(HumanoidSlot::Plate)] = {0.86f, 0.18f, 0.40f, 1};
    HumanoidOptions options;
    options.name = "Guard";
    options.controller = "guard";
    GameObject* g = HumanoidBuilder::Build(look, options);
    g->transform()->SetPosition(def.guardPosition);
    g->transform()->SetEulerAngles({0, def.guardYaw, 0});
    if (Humanoid* h = g->GetComponent<Humanoid>()) {
        HumanoidDressing::AddGun(*h);
        // A black mask over the face with a white ring on it.
        HumanoidDressing::AddMask(*h, {0.06f, 0.06f, 0.07f, 1}, {0.95f, 0.95f, 0.95f, 1});
    }
    return g->AddComponent<EnemyController>();
}

/// A text that lets touches through: only buttons on this screen catch them.
Text* Label(RectTransform* rect, const std::string& text, float size, const Color& color) {
    Text* t = UiKit::MakeText(rect, text, size, color);
    t->raycastTarget = false;
    return t;
}

// Builds the in-game panel, the start screen and the revive offer under one canvas, and hands the
// objects that play has to switch or update to the panel and the control. The in-game parts start
// hidden.
Game3::PanelInGame* BuildScreens(Game3Control* control) {
    Canvas* canvas = UiKit::MakeCanvas("Game3Canvas", 10);
    Transform* root = canvas->transform();

    RectTransform* play = UiKit::MakePanel("PanelInGame", root);
    Game3::PanelInGame* panel = play->gameObject()->AddComponent<Game3::PanelInGame>();

    RectTransform* board = UiKit::MakeAt("CountdownBoard", play->transform(), {0.5f, 0.92f}, {300, 160});
    UiKit::MakeBacking(board);
    panel->_tmpCountDown = Label(UiKit::MakePanel("Countdown", board->transform()), "0", 110, Color::White());
    // The panel receives only the text, which sits under this board. Activating the text alone
    // shows nothing while the board is inactive.
    board->gameObject()->SetActive(false);

    // Under the cases, just above the bottom advertisement strip (the native banner, 100 dp tall).
    RectTransform* tut = UiKit::MakeBox("TutChooseCase", play->transform(), {0.2f, 0.12f}, {0.8f, 0.18f});
    UiKit::MakeHint("Hint", tut->transform(), {0, 0}, {1, 1}, "TAP A CASE", 64);
    tut->gameObject()->SetActive(false);
    panel->_tutObject = tut->gameObject();

    // This band, 0.155 to 0.245 of the height, overlaps the tap hint's 0.12 to 0.18, so the two
    // hints must not be visible together.
    RectTransform* hold = UiKit::MakeBox("TutHold", play->transform(), {0.05f, 0.155f}, {0.95f, 0.245f});
    UiKit::MakeBacking(hold);
    Label(UiKit::MakeBox("Line1", hold->transform(), {0, 0.5f}, {1, 1}), "HOLD TO CARVE", 60, Color::White());
    Label(UiKit::MakeBox("Line2", hold->transform(), {0, 0}, {1, 0.5f}), "LET GO WHEN IT SHAKES", 44,
          Color{1, 0.9f, 0.55f, 1});
    hold->gameObject()->SetActive(false);
    panel->_tutHoldObject = hold->gameObject();

    RectTransform* warning = UiKit::MakeAt("NeedleWarning", play->transform(), {0.5f, 0.8f}, {560, 150});
    UiKit::MakeImage(warning, {0.90f, 0.16f, 0.18f, 0.9f});
    Label(UiKit::MakePanel("Label", warning->transform()), "! CAREFUL !", 76, Color::White());
    warning->gameObject()->SetActive(false);
    panel->_warningObject = warning->gameObject();

    // Taken before the needle's first touch it raises the starting time, later it extends the countdown:
    // beside the countdown at the top left, clear of the cases and of the candy's frame below.
    BoosterKit::AddInGameBooster<ActionBoosterIngame>(play->transform(), kBoosterName, "\u25F7", "+15s",
                                                      {-390, 780}, BoosterButtonDef::Load(),
                                                      [] {
                                                          // The control is looked up when the booster fires
                                                          // instead of being captured, so the callback holds
                                                          // no pointer to it and does nothing when there is
                                                          // none.
                                                          if (Game3Control* c = Game3Control::I())
                                                              c->AddTime(kMoreTimeSeconds);
                                                      })
        ->grantAmount = kMoreTimeSeconds;
    // Fills the lowest 6 percent of the screen, below the hints, which begin at 0.12. The control
    // keeps it so that it can be reached without searching the canvas.
    RectTransform* ads =
        UiKit::MakeBox("NativeAdsContainer", play->transform(), {0.3f, 0.0f}, {0.95f, 0.06f});
    control->_nativeAdsContainer = ads->gameObject();
    play->gameObject()->SetActive(false);
    control->PanelInGame = panel;

    HomeScreenDef home;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(root, home);
    // The start screen may come without a booster container; the pre-game booster is then left
    // out.
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<ActionBooster>(
            start.boosterContainer, "\u25F7", "+15s", {0, 0}, BoosterButtonDef::Load(), kBoosterName,
            [] {
                // Sets the bonus rather than adding to it, so firing twice still gives 15 seconds,
                // unlike AddTime in the in-game booster.
                if (Game3Control* c = Game3Control::I()) c->TimeStartBonus = kMoreTimeSeconds;
            },
            false)
            ->grantAmount = kMoreTimeSeconds;
    ReviveKit::AddReviveOffer(root);
    return panel;
}

// Creates the main camera at the home pose, a separate camera for losing, the pose markers and the
// opening path, then connects them all to CameraControl.
void BuildCameras(const CameraDef& def) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = def.fieldOfView;
    cam->farClipPlane = 200;
    cam->backgroundColor = {0.98f, 0.86f, 0.74f, 1};
    // The home position and the first path point are separate values that agree by default. Retune
    // them together, or the camera jumps when the flight begins.
    camObj->transform()->SetPosition(def.home.position);
    camObj->transform()->SetRotation(def.home.rotation());
    // The burst of the win is the camera holder's first child.
    if (GameObject* confetti = GameObject::Instantiate(
            EffectPrefab::Particles("WinConfetti", {"confetti"}, true), camObj->transform())) {
        // Placed in front of and slightly below the lens. Nothing else may be parented to the
        // camera before the confetti, or it loses its place as first child.
        confetti->transform()->SetLocalPosition({0, -0.6f, 2.4f});
        confetti->SetActive(false);
    }

    GameObject* loseObj = GameObject::Create("CamLose");
    Camera* lose = loseObj->AddComponent<Camera>();
    lose->fieldOfView = def.fieldOfView;
    lose->farClipPlane = 200;
    // A higher depth draws later, so this camera covers the main view once activated. Its pose is
    // not set here; the control gets the lose marker for that.
    lose->depth = 1;
    lose->backgroundColor = cam->backgroundColor;
    loseObj->SetActive(false);

    CameraControl* control = camObj->AddComponent<CameraControl>();
    control->_camLose = loseObj;
    control->_posCamAfterPath = Marker("PosCamAfterPath", def.afterPath)->transform();
    control->_posCamChooseCase = Marker("PosCamChooseCase", def.chooseCase)->transform();
    control->_posCamWin = Marker("PosCamWin", def.win)->transform();
    control->_posCamLose = Marker("PosCamLose", def.lose)->transform();
    GameObject* path = GameObject::Create("PathCam");
    MyPath* myPath = path->AddComponent<MyPath>();
    // Waypoints are added in the order of the definition, which is the order of the flight.
    for (size_t i = 0; i < def.path.size(); ++i) {
        GameObject* p = GameObject::Create("Point_" + std::to_string(i), path->transform());
        p->transform()->SetPosition(def.path[i]);
        myPath->_paths.emplace_back(p->transform());
    }
    control->_pathCam = myPath;
    // Measured from the chosen case, not from the floor: for a case at y = 0.12 the zoomed camera
    // is at 4.32.
    control->_disLook = def.disLook;
}

}  // namespace

// Assembles the level from the current definition. The control comes first because the later steps
// store the candies, needle, player and screens in it. Tuning is read while building, so changes
// to the definition must be made before this runs.
void BuildScene(Scene&) {
    const Game3Def& d = Game3Def::Current();
    Game3Control* control = SceneBuild::BeginLevel<Game3Control>("Game3Control", {{55, -30, 0}, 0.95f});

    BuildCameras(d.camera);
    BuildRoom(d.room, d.cases);

    // One tin and one floor material serve all cases, so altering either at run time recolours
    // every tin; lids get their own.
    auto tin = Material::Create(d.cases.tinColor);
    auto floor = Material::Create(d.cases.floorColor);
    for (size_t k = 0; k < d.cases.positions.size(); ++k)
        BuildCase(static_cast<int>(k), d.cases.positions[k], d.cases, tin, floor);

    auto outer = Material::Create(d.candy.candyColor);
    auto inner = Material::Create(d.candy.shapeColor);
    auto line = Material::Create(d.candy.lineColor);
    // Candies are stored in the order of the shapes list and are not tied to a case here, so the
    // number of shapes and the number of cases may differ.
    for (const ShapeDef& shape : d.shapes)
        control->_allDalgonas.push_back(BuildDalgona(shape, d.candy, outer, inner, line));

    control->_needleControl = BuildNeedle(d.needle);
    control->_playerControl = BuildPlayer(d.figures);
    BuildGuard(d.figures);
    BuildScreens(control);
}

// Ties the build index and scene name to BuildScene, with Game3Autopilot as the level's autopilot
// type. The builder is handed over as a function, not called here.
void Register(Engine& engine) {
    SceneBuild::RegisterLevel<Game3Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game3
