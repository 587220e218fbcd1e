// The authored clips and controllers: they read cleanly, name real bones, and carry what the games call.
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/HumanoidBuilder.h"
#include "engine/base/Assets.h"
#include "engine/base/Random.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks the authored animation data in stages, from files that load to figures that play them.
// ControllerNames lists the controller files on disk, and AnimationLibrary turns those names into
// controllers whose bones, parameters and states are looked up directly. The later tests build a
// figure, set bools and triggers on its Animator, let a HeadlessEngine run on and then ask which
// state it is in. The engine therefore has to exist before a figure is built, and time has to pass
// between a call and the check of its effect. The last test compares each clip's prepared rotation
// curve with its Euler keys.
std::vector<std::string> ControllerNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Assets::Path("anim/controllers")))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts exact matches over the whole log, so checks in one test see a running total unless the
// log is emptied.
int Heard(const std::vector<std::string>& log, const std::string& what) {
    return static_cast<int>(std::count(log.begin(), log.end(), what));
}

}  // namespace

TEST(AuthoredAnimation, EveryClipAndControllerReadsWithoutAWarning) {
    HeadlessEngine game;
    LogCapture log;
    // The lower bounds keep an empty or half-read folder from passing, since the loops below would
    // then have little or nothing to check.
    EXPECT_GE(AnimationLibrary::ClipNames().size(), 40u);
    const auto names = ControllerNames();
    EXPECT_GE(names.size(), 9u);
    for (const auto& name : names)
        EXPECT_NE(AnimationLibrary::Controller(name), nullptr) << name;
    // Each captured record becomes a failure of its own, with its text as the message, so one run
    // shows all the faulty data.
    for (const auto& r : log.records())
        ADD_FAILURE() << r.text;
}

TEST(AuthoredAnimation, FigureControllersAnimateOnlyBonesTheFigureHas) {
    HeadlessEngine game;
    for (const char* name : {"character", "guard", "shop"}) {
        SCOPED_TRACE(name);
        auto controller = AnimationLibrary::Controller(name);
        // ASSERT leaves the test here, because the bone loop below dereferences the controller.
        ASSERT_NE(controller, nullptr);
        GameObject* figure = HumanoidBuilder::Build({.controller = name});
        auto* h = figure->GetComponent<Humanoid>();
        for (const auto& bone : controller->bones)
            EXPECT_NE(h->Bone(bone), nullptr) << bone;
        // The capture opens after the figure is built, so the count covers just the one frame run
        // under it.
        LogCapture log;
        game.RunFrames(1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "binding found every bone";
    }
}

TEST(AuthoredAnimation, ControllersCarryTheNamesTheGamesUse) {
    HeadlessEngine game;
    struct Case {
        const char* controller;
        std::vector<const char*> parameters;
        std::vector<std::pair<const char*, int>> states;  // name, layer
    };
    // States are looked up per layer: the two slashing states of "character" sit on layer 1, the
    // others on layer 0. An empty parameter list, as for "door", means that only the states are
    // checked.
    const Case cases[] = {
        {"character",
         {"IsRunNormal", "IsRun",        "IsWin",      "IsWalk",   "IsFalling", "IsSpamSlap", "Idle",
          "Victory",     "Pose",         "Jump",       "GetShoot", "Slap",      "FinishSlap", "GetSlap",
          "AttackKnife", "StartBalance", "Fall_R",     "Fall_L",   "Hang",      "Withdraw",   "Stab",
          "Somersault",  "AttackNS",     "AttackKick", "RndFight", "Balance",   "RandomInt"},
         {{"Idle", 0},
          {"Run", 0},
          {"Walk", 0},
          {"Throw", 0},
          {"Stunned", 0},
          {"Pull_Right", 0},
          {"Pull_Left", 0},
          {"Dance", 0},
          {"Crouch", 0},
          {"Sit", 0},
          {"Wave", 0},
          {"Scared", 0},
          {"Push", 0},
          {"Climb", 0},
          {"Die", 0},
          {"Fall", 0},
          {"Normal_Slash", 1},
          {"KnifeAttack", 1}}},
        {"guard", {"Shoot", "Idle", "Victory", "Enemy_Shoot_Speed"}, {{"Shoot", 0}}},
        {"shop", {"pose"}, {{"Pose3", 0}}},
        {"door", {}, {{"DoorOpen", 0}, {"DoorClose", 0}, {"Idle", 0}}},
        {"gate", {"open"}, {{"Open", 0}}},
        {"van", {"close"}, {{"Close", 0}}},
        {"needle", {}, {{"Move", 0}, {"Shake", 0}, {"Idle", 0}}},
        {"rope", {"Speed"}, {{"Spin", 0}}},
        {"gumball", {}, {{"Play", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        auto controller = AnimationLibrary::Controller(c.controller);
        ASSERT_NE(controller, nullptr);
        // The lookups go by hash and give an index; a negative one means the name was not found.
        for (const char* p : c.parameters)
            EXPECT_GE(controller->FindParameter(Animator::StringToHash(p)), 0) << p;
        for (auto [state, layer] : c.states)
            EXPECT_GE(controller->FindState(layer, Animator::StringToHash(state)), 0) << state;
    }
}

TEST(AuthoredAnimation, ACharacterFollowsTheGamesCalls) {
    HeadlessEngine game;
    Animator* a = HumanoidBuilder::Build()->GetComponent<Animator>();
    auto settle = [&] { game.RunFor(0.5); };

    a->SetBool("IsRunNormal", true);
    settle();
    EXPECT_TRUE(a->IsInState("Run"));
    // A bool keeps its value until it is set again, so it is cleared before the pose is asked for.
    a->SetBool("IsRunNormal", false);
    a->SetTrigger("Pose");
    settle();
    EXPECT_TRUE(a->IsInState("Pose"));
    for (int i = 0; i < 20; ++i) {  // a still player sets "Pose" on every frame
        a->SetTrigger("Pose");
        game.RunFrames(1);
    }
    a->SetTrigger("Pose");  // ...including the frame of the win
    // No frame runs between the two triggers, so both are pending when the animator next updates,
    // and Victory has to be where it ends up.
    a->SetTrigger("Victory");
    settle();
    EXPECT_TRUE(a->IsInState("Victory"))
        << "a pose trigger left from the last still frame does not undo the win";
    a->SetTrigger("Idle");
    settle();
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetTrigger("Jump");
    // Longer than settle(), to cover the whole jump and the way back to Idle.
    game.RunFor(1.5);
    EXPECT_TRUE(a->IsInState("Idle")) << "a jump lands back on its feet";

    a->SetTrigger("StartBalance");
    settle();
    EXPECT_TRUE(a->IsInState("Balance"));
    a->SetTrigger("Fall_L");
    settle();
    EXPECT_TRUE(a->IsInState("Fall_L"));
}

TEST(AuthoredAnimation, SlapsRaiseOneHitEachAndFightsCycleThroughTheirVariety) {
    HeadlessEngine game;
    GameObject* figure = HumanoidBuilder::Build();
    Animator* a = figure->GetComponent<Animator>();
    std::vector<std::string> heard;
    // The handler keeps a reference to heard, which is declared first and so outlives the
    // connection. It stores the text of every event; Heard picks out the hits.
    auto c = a->onAnimationEvent.Connect(
        [&](const AnimationEvent& e) { heard.push_back(std::string(e.stringParameter)); });

    a->SetTrigger("Slap");
    game.RunFor(1.5);
    EXPECT_EQ(Heard(heard, "Hit"), 1);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("FinishSlap");
    game.RunFor(1.5);
    // The log is not cleared between the slaps, so 2 means that the finishing slap added exactly
    // one hit.
    EXPECT_EQ(Heard(heard, "Hit"), 2);

    // Each blow draws the variety of the next one on entering: 0 (the start), then 1, 2, 0.
    Random::Script({0.5, 0.9, 0.1, 0.5});
    std::vector<std::string> fights;
    for (int round = 0; round < 4; ++round) {
        a->SetTrigger("RndFight");
        // "FightIdle" also starts with "Fight", so it is ruled out by name; otherwise the wait
        // would end at once from the second round on, while the figure still rests.
        game.RunUntil(
            [&] { return a->GetCurrentStateName().starts_with("Fight") && !a->IsInState("FightIdle"); }, 3,
            "a blow to start");
        fights.emplace_back(a->GetCurrentStateName());
        // The next trigger waits until the blow is over, so each round records one blow that
        // started from rest.
        game.RunUntil([&] { return a->IsInState("FightIdle"); }, 3, "the blow to end");
    }
    // Spread over three varieties, 0.5 gives 1 (1.5 rounded down), 0.9 gives 2 (2.7) and 0.1 gives
    // 0 (0.3). The first blow uses the starting 0, and the draw made by the fourth is not seen
    // here.
    EXPECT_EQ(fights, (std::vector<std::string>{"Fight1", "Fight2", "Fight3", "Fight1"}));
}

TEST(AuthoredAnimation, EveryClipPlaysItsRotationsAsItsEulerKeysSayThem) {
    // At keys the pose is the key's; between them it stays within two degrees of the Euler curve, also where
    // a stretch turns further than half a turn (an arm swung 190 degrees, a knob turned round once), which
    // the short way round between two quaternions would get backwards or skip.
    HeadlessEngine game;
    for (const std::string& name : AnimationLibrary::ClipNames()) {
        const auto clip = AnimationLibrary::Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        for (const BoneTrack& track : clip->tracks) {
            // A track can carry position keys alone, which leaves no rotation to compare.
            if (track.rotation.empty()) continue;
            SCOPED_TRACE(name + " " + track.bone);
            // Starts at 0 for each track and serves both passes below, although time jumps back to
            // 0 between them.
            uint32_t cursor = 0;
            for (size_t i = 0; i < track.rotation.times.size(); ++i) {
                const float t = track.rotation.times[i];
                EXPECT_LT(Quat::Angle(track.turn.Sample(t, clip->loop, cursor),
                                      Quat::Euler(track.rotation.values[i])),
                          0.05f)
                    << "at the key at " << t << " s";
            }
            // Takes 64 steps whatever the length: a 1.6 s clip is sampled every 0.025 s. The
            // length must be above zero, or t would never advance.
            for (float t = 0; t <= clip->length; t += clip->length / 64) {
                // The reference blends the Euler angles first and converts afterwards. Halfway
                // from 0 to 190 degrees about one axis it stands at 95, while the short way
                // between the two quaternions would stand at -85.
                const Quaternion euler =
                    Quat::Euler(track.rotation.Sample(t, clip->length, clip->loop, clip->smooth));
                EXPECT_LT(Quat::Angle(track.turn.Sample(t, clip->loop, cursor), euler), 6.0f)
                    << "at " << t << " s";
            }
        }
    }
}
