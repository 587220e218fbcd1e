// Animator rules: triggers, Play, exit times, events, freezing, blending, speed, hooks and layers.
#include "engine/anim/AnimationSystem.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimTestRig.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Counts the events its object's animator raises, as any game component would hear them.
class EventListener : public Component, public IAnimationEventHandler {
public:
    // One entry per event, in the order heard, written as "function:string", for example
    // "Raise:Step".
    std::vector<std::string> heard;
    void OnAnimationEvent(const AnimationEvent& e) override {
        heard.push_back(std::string(e.functionName) + ":" + std::string(e.stringParameter));
    }
};

// Both steps wait for the same trigger and take no time, so a trigger that was not used up by A to
// B would carry on to C.
const char* kChain = R"({"name": "chain", "parameters": {"Go": "trigger"},
  "layers": [{"name": "Base", "default": "A", "states": [
      {"name": "A", "clip": "at0"}, {"name": "B", "clip": "at0"}, {"name": "C", "clip": "at0"}],
    "transitions": [{"from": "A", "to": "B", "when": ["Go"], "duration": 0},
                    {"from": "B", "to": "C", "when": ["Go"], "duration": 0}]}]})";

}  // namespace

TEST(AnimatorTriggers, OneSetFiresOneTransitionOnly) {
    HeadlessEngine game;
    TestRig rig(kChain);
    rig.animator->SetTrigger("Go");
    rig.animator->SetTrigger("Go");  // setting it again while set changes nothing
    // Ten frames are far more than one transition needs. Still being in B afterwards shows that
    // the second SetTrigger was not queued as another firing.
    game.RunFrames(10);
    EXPECT_EQ(rig.state(), "B");
    EXPECT_FALSE(rig.animator->IsTriggerSet("Go"));

    rig.animator->SetTrigger(Animator::StringToHash("Go"));  // by hash, as the games' static ids do
    game.RunFrames(1);
    EXPECT_EQ(rig.state(), "C");
}

// Idle has no way out, so nothing there can use up the trigger. It has to survive both the wait
// and the Play call, and then fire from Ready on the next frame.
TEST(AnimatorTriggers, StayPendingUntilATransitionTakesThemAlsoAcrossPlay) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "wait", "parameters": {"Go": "trigger"},
      "layers": [{"name": "Base", "default": "Idle", "states": [
          {"name": "Idle", "clip": "at0"}, {"name": "Ready", "clip": "at0"}, {"name": "Done", "clip": "at90"}],
        "transitions": [{"from": "Ready", "to": "Done", "when": ["Go"], "duration": 0}]}]})");
    rig.animator->SetTrigger("Go");
    game.RunFor(1.0);
    EXPECT_EQ(rig.state(), "Idle");
    EXPECT_TRUE(rig.animator->IsTriggerSet("Go"));

    rig.animator->Play("Ready");
    EXPECT_EQ(rig.state(), "Ready") << "Play takes effect at once";
    game.RunFrames(1);
    EXPECT_EQ(rig.state(), "Done");
    EXPECT_FALSE(rig.animator->IsTriggerSet("Go"));
    EXPECT_NEAR(rig.angle(), 90, 0.01);
}

// During a fade the source stays the current state and the destination is reported as the next
// one. The roles change only when the fade is over.
TEST(AnimatorTriggers, TheFrameAfterATriggerStillReportsTheStateFadingOut) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "fade", "parameters": {"Go": "trigger"},
      "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "clip": "halfSecondLoop"},
          {"name": "B", "clip": "at90"}],
        "transitions": [{"from": "A", "to": "B", "when": ["Go"], "duration": 0.3}]}]})");
    // One second of a half-second loop is two whole passes, so the normalized time is about 2 when
    // the trigger is set.
    game.RunFor(1.0);
    rig.animator->SetTrigger("Go");
    game.RunFrames(1);
    EXPECT_EQ(rig.state(), "A");
    EXPECT_TRUE(rig.animator->IsInTransition());
    EXPECT_GT(rig.animator->GetNormalizedTime(), 1.9f) << "a looping state's time grows past 1";
    EXPECT_EQ(rig.animator->GetNextAnimatorStateInfo().name, "B");
    // Longer than the 0.3 s fade, so B has taken over by now.
    game.RunFor(0.35);
    EXPECT_EQ(rig.state(), "B");
}

TEST(AnimatorPlay, PlayingTheCurrentStateContinuesItUnlessATimeIsGiven) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "p", "layers": [{"name": "Base", "default": "Idle", "states": [
        {"name": "Idle", "clip": "at0"}, {"name": "Run", "clip": "halfSecondLoop"}], "transitions": []}]})");
    rig.animator->Play("Run");
    for (int i = 0; i < 30; ++i) {
        // If this call restarted the state, the time would stay near one frame's worth, about
        // 0.03, and not reach 1.
        rig.animator->Play("Run");  // as games do every frame
        game.RunFrames(1);
    }
    EXPECT_NEAR(rig.animator->GetNormalizedTime(), 1.0f, 0.05f) << "half a second of a half-second loop";

    // An explicit time moves even the state that is already playing, and it does so at once,
    // without a frame being run.
    rig.animator->Play("Run", 0, 0.25f);
    EXPECT_FLOAT_EQ(rig.animator->GetNormalizedTime(), 0.25f);

    rig.animator->Play("Idle");
    game.RunFrames(3);
    rig.animator->Play("Run");
    EXPECT_FLOAT_EQ(rig.animator->GetNormalizedTime(), 0.0f) << "coming back to a state starts it over";
}

TEST(AnimatorExitTime, TransitionsLeaveAtTheirExitTime) {
    struct Case {
        const char* what;
        const char* clip;
        const char* transition;
        double setReadyAt;  // seconds; negative: never set
        double before, after;
    };
    // The exit points in seconds are the exit time multiplied by the clip length. The one-shot
    // leaves at 0.75 x 1 = 0.75 s. The conditional loop passes its exit point at 0.25 s, before
    // Ready is set at 0.6 s, so it waits for the next one at 0.75 s. The last row leaves at 2.5 x
    // 0.5 = 1.25 s. Each row checks shortly before and shortly after that moment.
    const Case cases[] = {
        {"one-shot, no condition", "oneSecond",
         R"({"from": "A", "to": "B", "exitTime": 0.75, "duration": 0})", -1, 0.7, 0.8},
        {"loop, condition met after the exit point waits for the next pass", "halfSecondLoop",
         R"({"from": "A", "to": "B", "when": ["Ready"], "exitTime": 0.5, "duration": 0})", 0.6, 0.7, 0.8},
        {"exit time past 1 counts whole passes of a loop", "halfSecondLoop",
         R"({"from": "A", "to": "B", "exitTime": 2.5, "duration": 0})", -1, 1.2, 1.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        // Ready is declared for every row, although only the second row's transition uses it, so
        // one template serves all three.
        TestRig rig(std::string(R"({"name": "exit", "parameters": {"Ready": "bool"},
          "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "clip": ")") +
                    c.clip + R"("}, {"name": "B", "clip": "at90"}], "transitions": [)" + c.transition +
                    "]}]}");
        double t = 0;
        auto runTo = [&](double until) {
            // The small margin absorbs the rounding that builds up from adding sixtieths, which
            // could otherwise run one frame too many or set Ready a frame late.
            while (t + 1e-9 < until) {
                if (c.setReadyAt >= 0 && t + 1e-9 >= c.setReadyAt) rig.animator->SetBool("Ready", true);
                game.RunFrames(1);
                t += 1.0 / 60.0;
            }
        };
        runTo(c.before);
        EXPECT_EQ(rig.state(), "A");
        runTo(c.after);
        EXPECT_EQ(rig.state(), "B");
    }
}

TEST(AnimatorEvents, FireOncePerPassAlsoWhileTheClipFadesOut) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "ev", "parameters": {"Go": "trigger"},
      "layers": [{"name": "Base", "default": "Loop", "states": [{"name": "Loop", "clip": "halfSecondLoop"},
          {"name": "Still", "clip": "at0"}],
        "transitions": [{"from": "Loop", "to": "Still", "when": ["Go"], "duration": 0.6}]}]})");
    // Events are heard in two ways, by a component on the animator's object and by a connected
    // callback, and both must report the same number.
    auto* listener = rig.root->AddComponent<EventListener>();
    int raised = 0;
    auto connection = rig.animator->onAnimationEvent.Connect([&](const AnimationEvent& e) {
        EXPECT_EQ(e.clipName, "halfSecondLoop");
        ++raised;
    });

    // The event's time is a fraction of the clip: 0.5 of a half-second clip is 0.25 s into each
    // pass.
    game.RunFor(2.0);  // the event sits mid-pass: at 0.25, 0.75, 1.25 and 1.75 s
    EXPECT_EQ(raised, 4);
    ASSERT_EQ(listener->heard.size(), 4u);
    EXPECT_EQ(listener->heard.front(), "Raise:Step");

    // The fade starts at about 2.0 s and lasts 0.6 s. The event at 2.25 s falls inside it and
    // still counts, while the one that would follow at 2.75 s comes after the loop has faded out.
    rig.animator->SetTrigger("Go");
    game.RunFor(0.55);  // the fade-out covers the next mid-pass, at 2.25 s
    EXPECT_EQ(raised, 5);
    game.RunFor(2.0);
    EXPECT_EQ(raised, 5) << "the state that faded out raises nothing more";
    EXPECT_EQ(listener->heard.size(), 5u);
}

TEST(AnimatorTime, FrozenByTimeScaleZeroSpeedZeroOrSwitchingOff) {
    enum class Freeze { TimeScale, Speed, Disabled };
    for (Freeze how : {Freeze::TimeScale, Freeze::Speed, Freeze::Disabled}) {
        SCOPED_TRACE(static_cast<int>(how));
        HeadlessEngine game;
        TestRig rig(R"({"name": "f", "parameters": {"Go": "trigger"},
          "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "clip": "oneSecond"},
              {"name": "B", "clip": "at90"}],
            "transitions": [{"from": "A", "to": "B", "when": ["Go"], "duration": 0}]}]})");
        // Half of a clip that turns 60 degrees in one second leaves the bone at about 30. The
        // tolerance of 1.5 is one and a half frames of movement.
        game.RunFor(0.5);
        const float time = rig.animator->GetNormalizedTime();
        const float angle = rig.angle();
        ASSERT_NEAR(angle, 30, 1.5);
        if (how == Freeze::TimeScale) Time::timeScale = 0;
        if (how == Freeze::Speed) rig.animator->speed = 0;
        if (how == Freeze::Disabled) rig.animator->SetEnabled(false);
        // Set while frozen, so it can neither fire nor get lost until the animator runs again.
        rig.animator->SetTrigger("Go");
        game.RunFor(1.0);
        EXPECT_EQ(rig.state(), "A");
        EXPECT_FLOAT_EQ(rig.animator->GetNormalizedTime(), time);
        EXPECT_NEAR(rig.angle(), angle, 1e-3);

        // All three are restored whichever one was changed. Time::timeScale is static, so unlike
        // the other two it does not belong to this rig.
        Time::timeScale = 1;
        rig.animator->speed = 1;
        rig.animator->SetEnabled(true);
        game.RunFrames(1);
        EXPECT_EQ(rig.state(), "B") << "the trigger waited through the freeze";
    }
}

TEST(AnimatorTime, SwitchedOffItLeavesBonesWhereOthersPutThem) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "d", "layers": [{"name": "Base", "states": [{"name": "A", "clip": "at90"}]}]})");
    game.RunFrames(2);
    rig.animator->SetEnabled(false);
    // A switched-off animator must leave this angle alone. If it still wrote its pose, the bone
    // would be back at 90 within the next frames.
    rig.bone->SetLocalEulerAngles({10, 0, 0});  // a ragdoll takes the bone
    game.RunFrames(5);
    EXPECT_NEAR(rig.angle(), 10, 1e-3);
}

TEST(AnimatorTime, AHeldPoseIsWrittenOnceAndAgainAfterSomethingElseMovedTheBone) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "d", "layers": [{"name": "Base", "states": [{"name": "A", "clip": "at90"}]}]})");
    game.RunFrames(90);  // past the end of the one-second clip: its last pose is held
    EXPECT_NEAR(rig.angle(), 90, 1e-3);
    // The version tells whether the transform was written at all, which the angle cannot: writing
    // the same 90 degrees again would look the same.
    const uint32_t version = rig.bone->version();
    game.RunFrames(10);
    EXPECT_EQ(rig.bone->version(), version) << "nothing to write while the pose holds";
    // Moving the bone from outside must end the saving above. The animator has to notice that the
    // bone no longer holds its pose and write it again.
    rig.bone->SetLocalEulerAngles({10, 0, 0});  // another component moves the bone
    game.RunFrames(1);
    EXPECT_NEAR(rig.angle(), 90, 1e-3) << "the animator puts it back";
}

TEST(AnimatorController, ASwappedControllerKeepsTheRestPoseNotTheCurrentPose) {
    HeadlessEngine game;
    TestRig rig(
        R"({"name": "first", "layers": [{"name": "Base", "states": [{"name": "A", "clip": "at90"}]}]})");
    // The first controller has to pose the bone before the swap, otherwise the rest pose and the
    // current pose would be the same and the test would prove nothing.
    game.RunFrames(2);
    ASSERT_NEAR(rig.angle(), 90, 1e-3);
    rig.animator->SetController(TestController(R"({"name": "second", "layers": [{"name": "Base", "states": [
        {"name": "B", "clip": "oneSecond"}]}]})"));
    game.RunFrames(1);
    // The new clip turns 60 degrees in a second, so one frame is 1 degree from a rest pose of 0.
    // Had the swap taken the posed bone as its rest pose, the angle would be near 90.
    EXPECT_NEAR(rig.angle(), 1, 0.1) << "a sixtieth of the way from the rest pose, not from 90";
}

TEST(AnimatorBlend, ACrossFadeMovesTheBoneBetweenTheTwoPoses) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "b", "parameters": {"Go": "trigger"},
      "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "clip": "at0"},
          {"name": "B", "clip": "at90"}],
        "transitions": [{"from": "A", "to": "B", "when": ["Go"], "duration": 1.0}]}]})");
    game.RunFrames(2);
    EXPECT_NEAR(rig.angle(), 0, 1e-3);
    rig.animator->SetTrigger("Go");
    game.RunFrames(1);  // the frame that starts the fade
    // Half of the one-second fade gives the middle between 0 and 90, which is 45. The tolerance
    // leaves room for a frame more or less, at 1.5 degrees each.
    game.RunFor(0.5);
    EXPECT_NEAR(rig.angle(), 45, 2.0);
    // Together with the half second before, this passes the one-second duration, so only B's pose
    // is left.
    game.RunFor(0.6);
    EXPECT_NEAR(rig.angle(), 90, 1e-3);
    EXPECT_FALSE(rig.animator->IsInTransition());

    // A fade started from code needs no transition in the controller. Its duration is in seconds:
    // 0.25 of 0.5 s is halfway back, at 45 again.
    rig.animator->CrossFade("A", 0.5f);
    game.RunFor(0.25);
    EXPECT_NEAR(rig.angle(), 45, 2.0);
}

TEST(AnimatorSpeed, AFloatParameterScalesTheStateBackwardsOrHoldsIt) {
    HeadlessEngine game;
    TestRig rig(R"({"name": "s", "parameters": {"Speed": {"type": "float", "default": 1}},
      "layers": [{"name": "Base", "states": [{"name": "Spin", "clip": "halfSecondLoop",
          "speedParameter": "Speed", "speed": 2}]}]})");
    // The state's own speed and the parameter multiply: 0.5 s x 2 x 1 plays one second of a
    // half-second clip, which is two passes.
    game.RunFor(0.5);
    EXPECT_NEAR(rig.animator->GetNormalizedTime(), 2.0f, 0.05f) << "state speed 2 times parameter 1";
    // 2 x -0.5 plays at normal speed backwards. One second is two passes of the clip, which takes
    // the time from 2 back to 0.
    rig.animator->SetFloat("Speed", -0.5f);
    game.RunFor(1.0);
    EXPECT_NEAR(rig.animator->GetNormalizedTime(), 0.0f, 0.05f);
    // A parameter of 0 makes the product 0, so the state stays active but its time stands still.
    rig.animator->SetFloat("Speed", 0);
    const float held = rig.animator->GetNormalizedTime();
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(rig.animator->GetNormalizedTime(), held);
}

TEST(AnimatorHooks, RandomIntDrawsFromMinToMaxInclusiveOnEnter) {
    HeadlessEngine game;
    // The self-transition matters from the second draw on: B is then already the current state,
    // and the hook runs only when B is entered again.
    TestRig rig(R"({"name": "r", "parameters": {"Go": "trigger", "RandomInt": "int"},
      "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "clip": "at0"},
          {"name": "B", "clip": "at0", "behaviours": [{"type": "RandomInt", "min": 2, "max": 4}]}],
        "transitions": [{"from": "any", "to": "B", "when": ["Go"], "duration": 0, "canTransitionToSelf": true}]}]})");
    for (double draw : {0.0, 0.999, 0.5}) {
        // Fixes the next random draw before the frame that enters B. The range 2 to 4 holds three
        // values, so 0.0 gives the lowest, 0.5 the middle one, and 0.999 must still reach the
        // upper bound of 4.
        Random::Script({draw});
        rig.animator->SetTrigger("Go");
        game.RunFrames(1);
        const int expected = draw < 0.3 ? 2 : draw > 0.9 ? 4 : 3;
        EXPECT_EQ(rig.animator->GetInteger("RandomInt"), expected) << "draw " << draw;
    }
}

TEST(AnimatorHooks, EnterAndExitRunInOrderAroundATransition) {
    struct Recorder : AnimatorStateBehaviour {
        // Both recorders write to the same list, which is what makes the order between the two
        // states visible.
        std::vector<std::string>* log;
        std::string label;
        void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override {
            log->push_back(label + ".enter");
        }
        void OnStateExit(Animator&, const AnimatorStateInfo&, int) override {
            log->push_back(label + ".exit");
        }
    };
    HeadlessEngine game;
    TestRig rig(R"({"name": "h", "parameters": {"Go": "trigger"},
      "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "clip": "at0"},
          {"name": "B", "clip": "at90"}],
        "transitions": [{"from": "A", "to": "B", "when": ["Go"], "duration": 0.2}]}]})");
    std::vector<std::string> log;
    for (const char* s : {"A", "B"}) {
        auto r = std::make_unique<Recorder>();
        r->log = &log;
        r->label = s;
        // The animator takes ownership of the recorder, so everything it needs is filled in before
        // the move.
        rig.animator->AddStateBehaviour(s, std::move(r));
    }
    rig.animator->SetTrigger("Go");
    game.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B.enter"})) << "the destination enters as the fade starts";
    game.RunFor(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"B.enter", "A.exit"})) << "the source exits when it ends";
    rig.animator->Play("A");
    // Play enters its state without waiting for a frame. Only the last entry is checked, so what
    // is logged before it is left open.
    EXPECT_EQ(log.back(), "A.enter");
}

TEST(AnimatorLayers, AnUpperLayerWritesOnlyTheBonesOfItsMask) {
    HeadlessEngine game;
    GameObject* root = GameObject::Create("rig");
    Transform* legs = GameObject::Create("legs", root->transform())->transform();
    Transform* upper = GameObject::Create("upper", root->transform())->transform();
    // The arm hangs below "upper", so it shows that naming a bone in a mask also covers its
    // children. The legs lie outside the mask.
    Transform* arm = GameObject::Create("arm", upper)->transform();
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    // Both clips pose the legs and the arm, at 10 and 80 degrees, so a bone's angle tells which
    // layer wrote it last.
    for (const char* c :
         {R"({"name": "stand", "bones": {"legs": [[0, 10, 0, 0]], "arm": [[0, 10, 0, 0]]}})",
          R"({"name": "swing", "bones": {"legs": [[0, 80, 0, 0]], "arm": [[0, 80, 0, 0]]}})"}) {
        auto clip = AnimationClip::FromJson(Json::parse(c)).value();
        clips[clip->name] = clip;
    }
    auto controller = AnimatorController::FromJson(Json::parse(R"({"name": "layers", "layers": [
        {"name": "Base", "states": [{"name": "Stand", "clip": "stand"}]},
        {"name": "Upper", "mask": ["upper"], "default": "Empty",
         "states": [{"name": "Empty"}, {"name": "Swing", "clip": "swing"}],
         "transitions": [{"from": "Swing", "to": "Empty", "exitTime": 0.95, "duration": 0}]}]})"),
                                                   [&](const std::string& n) { return clips[n]; });
    ASSERT_TRUE(controller.ok());
    Animator* animator = root->AddComponent<Animator>();
    animator->SetController(controller.value());
    auto angle = [](Transform* t) { return Quat::WrapAngle(t->localEulerAngles().x); };

    // The upper layer starts in a state without a clip, so even the masked arm must show the base
    // layer's 10 degrees.
    game.RunFrames(1);
    EXPECT_NEAR(angle(arm), 10, 1e-3) << "an empty state leaves the base layer's pose";
    // Play here addresses layer 1 and starts it a tenth of the way in. The base layer has to keep
    // its own state.
    animator->Play("Swing", 1, 0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(1), "Swing");
    EXPECT_EQ(animator->GetCurrentStateName(0), "Stand");
    game.RunFrames(1);
    EXPECT_NEAR(angle(arm), 80, 1e-3);
    EXPECT_NEAR(angle(legs), 10, 1e-3);
    EXPECT_GT(animator->GetNormalizedTime(1), 0.1f);
    // Long enough for Swing to pass its exit time of 0.95 and return to Empty, which hands the arm
    // back to the base layer.
    game.RunFor(1.0);
    EXPECT_EQ(animator->GetCurrentStateName(1), "Empty");
    EXPECT_NEAR(angle(arm), 10, 1e-3);
}

TEST(AnimatorData, MistakesWarnOnceAndLeaveThePartOut) {
    struct Case {
        const char* what;
        const char* transitions;
        const char* warning;
    };
    // Each row breaks the transition in one way and names a part of the warning it must cause. The
    // controller itself must still load and run.
    const Case cases[] = {
        {"undeclared parameter", R"([{"from": "A", "to": "B", "when": ["Nope"]}])", "not declared"},
        {"bool compared as a number", R"([{"from": "A", "to": "B", "when": ["Flag > 1"]}])", "does not suit"},
        {"trigger negated", R"([{"from": "A", "to": "B", "when": ["!Go"]}])", "does not suit"},
        {"unknown source state", R"([{"from": "Z", "to": "B", "when": ["Go"]}])", "does not exist"},
        {"neither condition nor exit time", R"([{"from": "A", "to": "B"}])", "neither conditions"},
        {"number missing", R"([{"from": "A", "to": "B", "when": ["Count == "]}])", "needs a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessEngine game;
        // Started before the rig, because the warnings are raised while the rig's constructor
        // reads the controller.
        LogCapture log;
        // State B also names a clip that the resolver does not know. Every row therefore has a
        // second mistake, which must be reported beside the first.
        TestRig rig(
            std::string(R"({"name": "bad", "parameters": {"Go": "trigger", "Flag": "bool", "Count": "int"},
          "layers": [{"name": "Base", "default": "A", "states": [{"name": "A", "clip": "at0"},
              {"name": "B", "clip": "missingClip"}], "transitions": )") +
            c.transitions + "}]}");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "missingClip"));
        // Gives Go and Flag values, so a transition that was kept in some loosened form would have
        // something to act on.
        rig.animator->SetTrigger("Go");
        rig.animator->SetBool("Flag", true);
        game.RunFor(0.5);
        EXPECT_EQ(rig.state(), "A") << "the broken transition is not there";
    }
}

TEST(AnimatorData, UnknownNamesWarnOncePerAnimatorNotEveryFrame) {
    HeadlessEngine game;
    TestRig rig(kChain);
    LogCapture log;
    for (int i = 0; i < 30; ++i) {
        rig.animator->SetTrigger("Pose");
        // Go exists, but with another type. The call must warn and must not fire the trigger, or
        // the chain would leave A.
        rig.animator->SetBool("Go", true);  // a trigger, not a bool
        rig.animator->Play("Nowhere");
        game.RunFrames(1);
    }
    // Ninety wrong calls in 30 frames give three warnings, one for each different mistake.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("no parameter 'Pose'"));
    EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
    EXPECT_EQ(rig.state(), "A");
}

TEST(AnimatorData, ControllersWithoutUsableStatesAreRefused) {
    // In order: not an object at all, no layers, a layer without states, and a state without a
    // name. Unlike a broken transition, each of these leaves nothing to play, so reading fails as
    // a whole.
    const char* bad[] = {
        R"([])",
        R"({"name": "x"})",
        R"({"name": "x", "layers": [{"name": "Base", "states": []}]})",
        R"({"name": "x", "layers": [{"name": "Base", "states": [{"clip": "at0"}]}]})",
    };
    for (const char* json : bad) {
        LogCapture log;
        auto read =
            AnimatorController::FromJson(Json::parse(json), [](const std::string&) { return nullptr; });
        EXPECT_FALSE(read.ok()) << json;
    }
}

TEST(AnimationSystemRun, AnimatorsSwitchedOffDuringAnEventAreSkippedSafely) {
    struct Switcher : Component, IAnimationEventHandler {
        Animator* other = nullptr;
        void OnAnimationEvent(const AnimationEvent&) override {
            // This runs while the animation system is in the middle of its update, so the other
            // animator drops out of the very pass that is being worked through.
            if (other) other->gameObject()->SetActive(false);
        }
    };
    HeadlessEngine game;
    const char* loop =
        R"({"name": "l", "layers": [{"name": "Base", "states": [{"name": "L", "clip": "halfSecondLoop"}]}]})";
    TestRig first(loop), second(loop);
    // Only the first rig gets the switcher, and it is created before the second, so its event at
    // 0.25 s switches off a rig that was added after it.
    first.root->AddComponent<Switcher>()->other = second.animator;
    game.RunFor(0.6);
    EXPECT_FALSE(second.root->activeInHierarchy());
    // The switched-off animator no longer counts as running, which leaves the first one alone in
    // the system.
    EXPECT_EQ(AnimationSystem::Get()->animatorCount(), 1u);
    const float held = second.animator->GetNormalizedTime();
    // The first rig keeps playing and raising events in this time, while the second must stay at
    // the time it had when it was switched off.
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(second.animator->GetNormalizedTime(), held);
}

TEST(AnimatorData, NumbersOutOfRangeAndMisspeltSettingsWarnAndKeepTheDefault) {
    LogCapture log;
    // No state here names a clip, so the reader can be given a null clip resolver. The misspelt
    // "durration" is part of the test: correcting it would remove the unknown setting that the
    // last warning is about.
    auto read = AnimatorController::FromJson(Json::parse(R"({"name": "odd", "parameters": {"Go": "trigger"},
      "layers": [{"name": "Base", "weight": 3, "states": [{"name": "A", "speed": "fast"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "when": ["Go"], "duration": -1, "durration": 2}]}]})"),
                                             nullptr);
    ASSERT_TRUE(read.ok());
    const AnimatorLayer& layer = read.value()->layers.at(0);
    EXPECT_FLOAT_EQ(layer.weight, 1);
    EXPECT_FLOAT_EQ(layer.states.at(0).speed, 1);
    // Its source, target and condition are sound, so only the two bad settings are dropped and the
    // transition is kept.
    ASSERT_EQ(layer.states.at(0).transitions.size(), 1u) << "the transition itself stands";
    // Compared with a default-built transition and not with a number, so the test still holds if
    // the default changes.
    EXPECT_FLOAT_EQ(layer.states[0].transitions[0].duration, AnimatorTransition{}.duration);
    // The warnings carry the controller's name and the path of the setting, which lets a mistake
    // be found in a large controller.
    for (const char* warning :
         {"Animator controller 'odd': 'layers[0].weight'", "'layers[0].states[0].speed'",
          "'layers[0].transitions[0].duration'", "unknown setting 'durration'"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << warning;
}
