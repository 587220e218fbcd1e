// The platform game's scene: a grid of pale platforms over a dark pit, the TV above the far edge, the
// player in the middle and the contestants around it, the camera looking down from the near side.
#include "games/game17/Game17Scene.h"

#include "core/boosters/BoosterKit.h"
#include "core/boosters/MultiplierBooster.h"
#include "core/result/ReviveKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/effects/EffectPrefab.h"
#include "gameplay/effects/RagdollBuilder.h"
#include "games/common/PlayerMarker.h"
#include "games/common/SceneBuild.h"
#include "games/common/UiKit.h"
#include "games/game17/Characters.h"
#include "games/game17/Game17Autopilot.h"
#include "games/game17/Game17Control.h"
#include "games/game17/Game17Def.h"
#include "games/game17/Platform.h"
#include "ui/PanelBase.h"
#include "ui/home/HomeKit.h"
#include "ui/skins/SkinKit.h"

namespace Game17 {

namespace {

// Builds the level in code from the current Game17Def and wires its components together.
// BuildScene makes the controller and managers first, then the picture materials, the platforms
// and the TV that use them, then the player, the contestants, the camera and the screens. The
// order matters: the field and TV need the materials, the tutorial marker needs a platform, and
// the screens need the player and the field. Object names are part of the wiring, since the
// autopilot finds the platforms, pictures, TV and marker by name.
constexpr const char* kBoosterName = "IncreaseSpeed";
/// Platform thickness (m) and the picture's share of the top.
constexpr float kThickness = 0.6f;
constexpr float kPictureShare = 0.72f;

void SpeedUp(float factor) {
    // Boosters hand over a factor while the control takes the increase, so 1.15 becomes 0.15.
    if (Game17Control* c = Game17Control::I()) c->IncreaseSpeed(factor - 1);
}

/// Hides itself when the player's feet come within its radius.
class TutorialMarker : public Component {
public:
    float radius = 1;

protected:
    void Update() override {
        const PlayerController* p = PlayerController::I();
        if (!p) return;
        Vector3 d = p->transform()->position() - transform()->position();
        // Height is left out, so only the distance across the ground counts.
        d.y = 0;
        // Compares squares to save the root: a radius of 1.1 is tested as 1.21. Once the object is
        // inactive this check stops running until something shows the mark again.
        if (Vec3::SqrMagnitude(d) <= radius * radius) gameObject()->SetActive(false);
    }
};

std::shared_ptr<Material> Flat(const Color& c) {
    // Unlit, so a picture has the same colour on the upright TV as on the flat platforms, whatever
    // the light.
    return Material::Create(c, ShadingMode::Unlit);
}

void BuildField(const Game17Def& d, PlatformManager* field, PictureController* pictures) {
    const FieldDef& f = d.field;
    const SceneDef& s = d.scene;
    auto top = Material::Create(s.platformColor);
    auto side = Material::Create(s.platformSide);
    // Distance between the outermost centres, one step fewer than the columns. Three columns at
    // 3.4 give 6.8, so the centres lie at -3.4, 0 and 3.4 and the field is centred on the origin.
    const float width = f.spacing * static_cast<float>(f.columns - 1);
    const float depth = f.spacing * static_cast<float>(f.rows - 1);
    // The floor lies 3 m under the deadly depth, so a falling body passes that depth before it
    // gets here. The extra 60 m carries the floor well past the field's edges.
    SceneBuild::Box("Pit", nullptr, {0, d.actors.dieHeight - 3, 0}, {width + 60, 0.2f, depth + 60},
                    s.pitColor);
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c) {
            // Row-major, the same order in which the platforms are added to the list, so
            // centerPlatformIndex and the number in the name mean the same platform.
            const int k = r * f.columns + c;
            // Numbers must run from 0 without a gap: the autopilot counts up and stops at the
            // first name it cannot find.
            GameObject* root = GameObject::Create("Platform_" + std::to_string(k));
            root->transform()->SetPosition({static_cast<float>(c) * f.spacing - width / 2, 0,
                                            static_cast<float>(r) * f.spacing - depth / 2});
            Platform* p = root->AddComponent<Platform>();
            // The moving part is a child, so the root keeps its place at height 0 and distances to
            // the platform's centre do not change when it drops. The autopilot reads this child's
            // local height to tell whether the platform is up.
            GameObject* model = GameObject::Create("Model", root->transform());
            model->transform()->SetLocalPosition({0, f.defaultPosY, 0});
            // Set half its thickness down, which puts the upper face exactly at the model's
            // height.
            SceneBuild::Box("Block", model->transform(), {0, -kThickness / 2, 0},
                            {f.size, kThickness, f.size}, side, true, false);
            // The layers are stacked by small steps to avoid flicker between faces at one height:
            // this one reaches 0.005 above the block, and the picture reaches 0.03.
            SceneBuild::Box("Top", model->transform(), {0, -0.01f, 0}, {f.size, 0.03f, f.size}, top, false,
                            false);
            // The material is a stopgap until ShowPicture sets the round's own; taking the first
            // one requires a filled sprite list. At a size of 3.2 the picture is 2.3 m wide.
            GameObject* pic = SceneBuild::Box("Picture", model->transform(), {0, 0.02f, 0},
                                              {f.size * kPictureShare, 0.02f, f.size * kPictureShare},
                                              pictures->sprites.front(), false, false);
            pic->SetActive(false);
            p->model = model->transform();
            p->picture = pic->GetComponent<MeshRenderer>();
            // Neighbours share their seams: nowhere between two tops is safe, nowhere swallows a walker.
            p->halfSize = f.spacing / 2;
            p->freeSlotBots = f.slots;
            // Either list can hold every slot, so slots can pass between them during play without
            // allocating.
            p->busySlotBots.reserve(f.slots.size());
            p->freeSlotBots.reserve(f.slots.size());
            field->platforms.push_back(p);
        }
    field->centerPlatformIndex = f.centerPlatformIndex;
    field->defaultPosY = f.defaultPosY;
    field->fallPosY = f.fallPosY;
    // Both lists get room for the whole field, since the platforms are sorted into them anew when
    // a picture is called.
    const size_t count = field->platforms.size();
    field->correctPlatforms.reserve(count);
    field->wrongPlatforms.reserve(count);
}

void BuildTv(const Game17Def& d, PictureController* pictures) {
    const SceneDef& s = d.scene;
    GameObject* set = GameObject::Create("TVSet");
    set->transform()->SetPosition(s.tvPosition);
    SceneBuild::Box("TV", set->transform(), {0, 0, 0}, {s.tvSize + 0.5f, s.tvSize + 0.5f, 0.3f}, s.tvColor,
                    true);
    // The case is 0.3 deep, so its near face is at -0.15; the picture's centre at -0.17 puts it
    // just in front, on the camera's side.
    GameObject* screen =
        SceneBuild::Box("TVPicture", set->transform(), {0, 0, -0.17f}, {s.tvSize, s.tvSize, 0.02f},
                        pictures->sprites.front(), false, false);
    // Starts dark; ShowPictureOnTV switches it on, and the autopilot takes an inactive picture to
    // mean that nothing is being called.
    screen->SetActive(false);
    pictures->tv = screen->GetComponent<MeshRenderer>();
}

// Sets up what the player and the contestants have in common. The figure must already have its
// Animator, and the caller still has to set onFall and onDie, which differ between the two.
CharacterMovement* AddBody(GameObject* g, const ActorsDef& a, const PrefabBuilder& blood) {
    CharacterMovement* m = g->AddComponent<CharacterMovement>();
    m->animator = g->GetComponent<Animator>();
    // Built now, so a death mid-play builds nothing.
    m->ragdollControl = RagdollBuilder::Build(g);
    // Each body gets its own copy of the effect, hidden until it is needed, so two deaths at once
    // do not share one.
    if (GameObject* fx = GameObject::Instantiate(blood)) {
        fx->name = g->name + "_Blood";
        fx->SetActive(false);
        m->fxBlood = fx;
    }
    m->gravity = a.gravity;
    m->dieHeight = a.dieHeight;
    return m;
}

PlayerController* BuildPlayer(const Game17Def& d, const PrefabBuilder& blood) {
    const ActorsDef& a = d.actors;
    GameObject* g = SceneBuild::PlayerFigure(d.scene.playerTop);
    PlayerMarker::Add(g);
    g->transform()->SetPosition(a.initPos);
    g->transform()->SetEulerAngles({0, 180, 0});
    PlayerController* p = g->AddComponent<PlayerController>();
    p->characterMovement = AddBody(g, a, blood);
    // The body reports the fall and the death, and the controller decides what follows. The
    // captured pointer is to a component on the same object as the body.
    p->characterMovement->onFall = [p] { p->Fall(); };
    p->characterMovement->onDie = [p] { p->Die(); };
    p->moveSpeed = a.playerSpeed;
    p->rotationSpeed = a.rotationSpeed;
    // Kept apart from the transform, because the win shot measures how far the player has moved
    // from this point.
    p->initPos = a.initPos;
    p->forceValue = a.forceValue;
    p->delayPush = a.delayPush;
    p->attackReach = a.attackReach;
    return p;
}

void BuildContestants(const Game17Def& d, BotManager* bots, PlatformManager* field,
                      const PrefabBuilder& blood) {
    const ActorsDef& a = d.actors;
    bots->platformManager = field;
    bots->botControllers.reserve(static_cast<size_t>(a.contestants));
    for (int k = 0; k < a.contestants; ++k) {
        HumanoidOptions options;
        options.name = "Contestant_" + std::to_string(k);
        options.number = k + 2;
        GameObject* g = HumanoidBuilder::Build(options);
        g->SetTag("Bot");
        SkinKit::DressRandom(g->GetComponent<Humanoid>());
        // Each pass has its own pointer, and the callbacks below capture it by value, so each
        // contestant answers for its own fall.
        BotController* b = g->AddComponent<BotController>();
        b->characterMovement = AddBody(g, a, blood);
        b->characterMovement->onFall = [b] { b->Fall(); };
        b->characterMovement->onDie = [b] { b->Die(); };
        b->platformManager = field;
        b->moveSpeed = a.botSpeed;
        b->rotateSpeed = a.botRotateSpeed;
        b->stunTime = a.stunTime;
        bots->botControllers.push_back(b);
    }
}

Camera* BuildCamera(const Game17Def& d, Game17Control* control) {
    const SceneDef& s = d.scene;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = s.fieldOfView;
    cam->farClipPlane = 300;
    cam->backgroundColor = s.skyColor;
    SceneBuild::WinEffect(camObj->transform(), {0, 1.5f, 5});
    control->camera = cam;
    // The array order must match CamType: 0 is Start, 1 is Play, 2 is Win.
    control->camPos[0] = s.camStart;
    control->camPos[1] = s.camPlay;
    // Framed on the player's starting point; IE_GameWin later shifts this pose and its look point
    // by the distance the player has moved.
    control->camPos[2] = d.actors.initPos + Vector3{0, 2.4f, -4.2f};
    control->camLook[0] = s.camLook;
    control->camLook[1] = s.camLook;
    control->camLook[2] = d.actors.initPos + Vector3{0, 1.1f, 0};
    // Places the camera at once, at the same pose that OnInit sets, so the view is right before
    // the control starts.
    camObj->transform()->SetPosition(s.camStart);
    camObj->transform()->LookAt(s.camLook);
    return cam;
}

void BuildScreens(const Game17Def& d, Game17Control* control, PlayerController* player,
                  PlatformManager* field) {
    Canvas* canvas = UiKit::MakeCanvas("Game17Canvas", 10);
    Transform* root = canvas->transform();
    RectTransform* play = UiKit::MakePanel("GamePlayPanel", root);
    control->PanelInGame = play->gameObject()->AddComponent<PanelBase>();
    // The countdown beside the TV, clear of its picture and of the field.
    RectTransform* back = UiKit::MakeAt("CountdownBack", play->transform(), {0.14f, 0.84f}, {220, 200});
    UiKit::MakeBacking(back);
    Text* count = UiKit::MakeText(UiKit::MakePanel("Countdown", back->transform()), "3", 150, Color::White());
    back->gameObject()->SetActive(false);
    // Sits on the panel rather than on the box, so hiding the box does not switch off the
    // component that runs the count.
    CountdownFall* countdown = play->gameObject()->AddComponent<CountdownFall>();
    countdown->text = count;
    countdown->box = back->gameObject();
    control->countdownFall = countdown;
    countdown->Hide();
    player->joystick = Joystick::Create(play->transform(), {0, -560}, {1080, 800}, 300, true);
    BoosterKit::AddInGameBooster<MultiplierBoosterIngame>(play->transform(), kBoosterName, "\u00BB", "SPEED",
                                                          {390, 560}, BoosterButtonDef::Load(), SpeedUp)
        ->increaseValue = d.actors.increaseValue;
    Text* hint = UiKit::MakeHint("TutorialText", play->transform(), {0.08f, 0.78f}, {0.92f, 0.86f},
                                 d.scene.tutorialText, 64);
    // Where the hint has a parent, that is what gets switched, so whatever surrounds the text
    // disappears with it.
    field->tutorialText =
        hint->transform()->parent() ? hint->transform()->parent()->gameObject() : hint->gameObject();
    field->ShowTutorialText(false);
    // Hidden last, once its contents are built; IEProcessGame brings the panel up after the camera
    // has reached the play pose.
    play->gameObject()->SetActive(false);

    HomeScreenDef home;
    home.title = d.scene.title;
    home.controller = control;
    HomeScreen start = HomeKit::BuildStartScreen(root, home);
    // Guarded because the start screen may come without a place for boosters. This one shares its
    // name, callback and increase with the button in the game, so both raise the speed alike.
    if (start.boosterContainer)
        BoosterKit::AddPreGameBooster<MultiplierBooster>(start.boosterContainer, "\u00BB", "SPEED", {0, 0},
                                                         BoosterButtonDef::Load(), kBoosterName, SpeedUp,
                                                         false)
            ->increaseValue = d.actors.increaseValue;
    ReviveKit::AddReviveOffer(root);
}

}  // namespace

void BuildScene(Scene&) {
    const Game17Def& d = Game17Def::Current();
    Game17Control* control = SceneBuild::BeginLevel<Game17Control>("Game17Control");
    const RoundDef& r = d.round;
    // Copied once here, so a later change to the def does not reach a level that is already built.
    control->delayTimeToShowPicture = r.delayTimeToShowPicture;
    control->delayTimeToShowCorrectPicture = r.delayTimeToShowCorrectPicture;
    control->delayTimeToFallPlatform = r.delayTimeToFallPlatform;
    control->delayTimeToReplay = r.delayTimeToReplay;
    control->timeToMovePlatform = r.timeToMovePlatform;
    control->amountPictureShowInPlatforms = d.field.amountPictureShowInPlatforms;
    control->increaseValue = d.actors.increaseValue;
    control->resultDelayWin = d.resultDelayWin;
    control->resultDelayLose = d.resultDelayLose;

    GameObject* managers = GameObject::Create("Field");
    PlatformManager* field = managers->AddComponent<PlatformManager>();
    PictureController* pictures = managers->AddComponent<PictureController>();
    pictures->platformManager = field;
    // One material per picture, in file order: a picture is known by its index in this list, on
    // the platforms and on the TV alike. White stands in for a string that does not parse, which
    // FieldFault already turns down.
    for (const std::string& hex : d.field.sprites)
        pictures->sprites.push_back(Flat(Color::FromHex(hex).value_or(Color::White())));
    BuildField(d, field, pictures);
    BuildTv(d, pictures);

    // The tutorial's correct platform: the near left corner, away from the player's start.
    Platform* tutorial = field->platforms.front();
    pictures->tutorialPlatform = tutorial;
    // Hangs on the platform's root, where the autopilot looks for it by name, and not on the
    // moving model. The width is twice the radius, so the disc covers the same area that the
    // component tests.
    GameObject* marker = SceneBuild::Primitive(
        "TutorialMarker", tutorial->transform(), PrimitiveType::Cylinder, {0, 0.06f, 0},
        {d.scene.markerRadius * 2, 0.03f, d.scene.markerRadius * 2}, Flat(d.scene.markerColor), false, false);
    marker->AddComponent<TutorialMarker>()->radius = d.scene.markerRadius;
    // While inactive it is not updated, so a player walking over the spot before the tutorial
    // shows the mark cannot dismiss it.
    marker->SetActive(false);
    field->tutorialPlatform = marker;

    const PrefabBuilder blood = EffectPrefab::Particles("BloodSplash", {"blood_splash"}, true);
    PlayerController* player = BuildPlayer(d, blood);
    BotManager* bots = managers->AddComponent<BotManager>();
    BuildContestants(d, bots, field, blood);
    control->playerController = player;
    control->platformManager = field;
    control->pictureController = pictures;
    control->botManager = bots;
    // Needs the control alone, but must precede the start of play, since SetCameraType reads the
    // poses filled in here.
    BuildCamera(d, control);
    BuildScreens(d, control, player, field);
}

void Register(Engine& engine) {
    // Ties the scene's index and name to BuildScene, with the autopilot as the type that can play
    // the level.
    SceneBuild::RegisterLevel<Game17Autopilot>(engine, kBuildIndex, kSceneName, BuildScene);
}

}  // namespace Game17
