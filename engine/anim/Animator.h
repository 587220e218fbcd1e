// Plays a state machine on the transforms under its object: parameters, states, cross-fades, events, hooks.
#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateBehaviour.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AnimationSystem;
class Collider;
class Transform;
class ViewFrusta;

enum class AnimatorUpdateMode {
    /// Game time: a time scale of 0 freezes the pose.
    Normal,
    /// Real time (menus and previews that move while the game is paused).
    UnscaledTime,
};

enum class AnimatorCullingMode {
    /// Poses every frame, seen or not (something reads the bones off screen).
    AlwaysAnimate,
    /// While no camera of a drawn run sees the figure, time, transitions, hooks and events go on but no pose
    /// is sampled or written; the pose is brought up to date before the first frame that shows it again and
    /// when the animator is switched off (a ragdoll takes over from the pose of the moment). Figures that
    /// carry an enabled collider or a camera under them always animate; so does everything headless.
    CullUnseen,
    /// As CullUnseen, for figures whose bones only the screen reads: a headless run (nothing is ever drawn)
    /// counts as unseen too, and only an enabled collider on a bone or below one keeps the figure animating
    /// (one on the figure's own object, outside the skeleton, does not: the pose never moves it).
    CullUnseenAndHeadless,
};

/// Rules the game relies on:
/// - a trigger stays set until a transition that tests it starts (one set, one transition), also across Play;
/// - `Play` of the state already playing continues it, unless a normalised time is given;
/// - while a transition runs, the current state is still its source (queries report it) and no other
///   transition starts;
/// - clip events fire once per pass of the clip, also from a state that is fading out; they and the state
///   hooks raised while playing run after the frame's pose is written;
/// - switching the component off stops evaluation and leaves the bones as they are; state and parameters are
///   kept for when it is switched on again.
class Animator : public Component {
public:
    /// Passed as a normalised time: keep the state's own time.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    /// The id of a parameter or state name.
    static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    /// Uses the controller from now on: parameters to their defaults, each layer in its default state, bones
    /// bound by name among this object and everything under it. Null stops all playback.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller `assets/anim/controllers/<name>.json`; false (with a warning) when it cannot be read.
    bool LoadController(const std::string& name);
    const AnimatorController* controller() const { return controller_.get(); }
    /// Binds the bones again, e.g. after parts were added under the animator. A bone met for the first time
    /// takes its current local pose as its rest pose; bones bound before keep theirs.
    void Rebind();

    // Parameters, by name or by hash. An unknown name, or one of another type, logs one warning per animator
    // and does nothing (getters return 0 / false).
    void SetBool(std::string_view name, bool value) {
        Set(StringToHash(name), name, Kind::Bool, value ? 1.0f : 0.0f);
    }
    void SetBool(int hash, bool value) { Set(hash, {}, Kind::Bool, value ? 1.0f : 0.0f); }
    /// Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const { return Get(StringToHash(name), name, Kind::Bool) != 0; }
    bool GetBool(int hash) const { return Get(hash, {}, Kind::Bool) != 0; }
    void SetInteger(std::string_view name, int value) {
        Set(StringToHash(name), name, Kind::Int, static_cast<float>(value));
    }
    void SetInteger(int hash, int value) { Set(hash, {}, Kind::Int, static_cast<float>(value)); }
    int GetInteger(std::string_view name) const {
        return static_cast<int>(Get(StringToHash(name), name, Kind::Int));
    }
    int GetInteger(int hash) const { return static_cast<int>(Get(hash, {}, Kind::Int)); }
    void SetFloat(std::string_view name, float value) { Set(StringToHash(name), name, Kind::Float, value); }
    void SetFloat(int hash, float value) { Set(hash, {}, Kind::Float, value); }
    float GetFloat(std::string_view name) const { return Get(StringToHash(name), name, Kind::Float); }
    float GetFloat(int hash) const { return Get(hash, {}, Kind::Float); }
    /// Sets a trigger; setting it again while it is set changes nothing.
    void SetTrigger(std::string_view name) { Set(StringToHash(name), name, Kind::Trigger, 1); }
    void SetTrigger(int hash) { Set(hash, {}, Kind::Trigger, 1); }
    void ResetTrigger(std::string_view name) { Set(StringToHash(name), name, Kind::Trigger, 0); }
    void ResetTrigger(int hash) { Set(hash, {}, Kind::Trigger, 0); }
    /// True while the trigger waits for a transition.
    bool IsTriggerSet(std::string_view name) const {
        return Get(StringToHash(name), name, Kind::Trigger) != 0;
    }
    bool HasParameter(std::string_view name) const;

    // States.
    /// Makes the state current at once, ending any transition of the layer. Layer -1 finds the first layer
    /// that has the state. The state already playing continues unless `normalizedTime` is given.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime) {
        PlayState(StringToHash(state), state, layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime) {
        PlayState(stateHash, {}, layer, normalizedTime);
    }
    /// Fades from the current pose to the state over `seconds`; a state already current or on its way in
    /// continues.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = kKeepTime) {
        CrossFadeState(StringToHash(state), state, seconds, layer, normalizedTime);
    }
    void CrossFade(int stateHash, float seconds, int layer = -1, float normalizedTime = kKeepTime) {
        CrossFadeState(stateHash, {}, seconds, layer, normalizedTime);
    }

    bool IsInState(std::string_view state, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// Empty when the layer does not exist or no controller is set.
    std::string_view GetCurrentStateName(int layer = 0) const;
    /// The state playing on the layer; during a transition, its source.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// The destination of the running transition; a zero hash when there is none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    float GetNormalizedTime(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    int layerCount() const;
    /// -1 when there is no layer of that name.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// Multiplies every state's speed; 0 holds the pose where it is.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::CullUnseen;
    /// True while the bones lag the playback because no camera saw the figure.
    bool poseSkipped() const { return poseStale_; }

    /// Every clip event this animator plays; components of the object implementing IAnimationEventHandler
    /// hear them too. Delivered after the pose of the frame is written.
    Event<const AnimationEvent&> onAnimationEvent;

    /// Adds a hook to one state of a layer (besides those the controller names).
    void AddStateBehaviour(std::string_view state, std::unique_ptr<AnimatorStateBehaviour> behaviour,
                           int layer = 0);

    /// Advances playback by `seconds` (before speeds) and writes the pose; the animation system calls it each
    /// frame with the frame time.
    void Evaluate(float seconds);
    /// Writes the pose of the moment when it was skipped while unseen and the figure is now in `frusta`;
    /// true when it wrote. The animation system calls it as each drawn frame's frusta are known.
    bool CatchUpIfSeen(const ViewFrusta& frusta);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        /// Normalised, not wrapped.
        float time = 0;
    };
    struct LayerRun {
        Playing current;
        Playing next;
        bool inTransition = false;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
        // The state and parameter values (`valuesVersion_`) at which no transition on conditions alone
        // could start; -1 when not known.
        int conditionsFailedIn = -1;
        uint64_t conditionsFailedAt = 0;
    };
    struct Hook {
        int layer;
        int state;
        std::unique_ptr<AnimatorStateBehaviour> behaviour;
    };
    enum class HookKind { Enter, Exit };
    struct PendingHook {
        HookKind kind;
        int layer;
        int state;
        float time;
    };
    struct PendingEvent {
        int layer;
        int state;
        int clip;
        int event;
    };
    /// One pose of every bound bone: local rotation and position.
    struct Pose {
        std::vector<Quaternion> rot;
        std::vector<Vector3> pos;
        void Resize(size_t n) {
            rot.assign(n, Quat::identity);
            pos.assign(n, Vec3::zero);
        }
    };

    enum class Kind { Float, Int, Bool, Trigger };
    void Set(int hash, std::string_view name, Kind kind, float value);
    float Get(int hash, std::string_view name, Kind kind) const;
    /// `reading` lets GetBool see a trigger.
    int ParamIndex(int hash, std::string_view name, Kind kind, bool reading) const;
    /// True the first time only, per animator and hash: bad names warn once, not every frame.
    bool ShouldWarn(int hash) const;
    void Warn(const std::string& what) const;
    void PlayState(int hash, std::string_view name, int layer, float normalizedTime);
    void CrossFadeState(int hash, std::string_view name, float seconds, int layer, float normalizedTime);
    /// The layer that has the state (the given one, or the first when -1), or -1 with a warning.
    int ResolveLayer(int hash, std::string_view name, int layer, int& state) const;
    const AnimatorState& StateOf(int layer, int state) const;
    float StateLength(int layer, int state) const;
    bool StateLoops(int layer, int state) const;
    float StateSpeed(int layer, int state) const;
    AnimatorStateInfo Info(int layer, const Playing& p) const;

    void ResetLayers();
    void Bind();
    void EnterState(int layer, int state, float time);
    void ExitState(int layer, int state, float time);
    void RunHook(const PendingHook& h);
    void FlushHooks();

    void Advance(int layer, Playing& p, float dt);
    void CollectEvents(int layer, int state, float from, float to);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, int layer, float from, float to) const;
    void StartTransition(int layer, const AnimatorTransition& t);
    void StartFade(int layer, int state, float time, float seconds);
    void CompleteTransition(int layer);
    void CheckTransitions(int layer, float from, float to);

    void SampleState(int layer, const Playing& p, Pose& into);
    void SampleClip(int clip, float normalizedTime, Pose& into) const;
    void BlendInto(Pose& a, const Pose& b, float t) const;
    void ComposePose();
    void WritePose();
    /// Every contributing layer shows a clip held at its end or start, outside any transition: composing
    /// again would give the same pose.
    bool PoseIsHeld() const;
    /// The held pose is on the bones already: same states and weights as at its last write, and nothing
    /// else has written a bone since.
    bool HeldPoseIsShown() const;
    void NoteHeldPose(bool held);
    void DeliverEvents();
    /// True when a drawn run's cameras do not see the figure and nothing else needs its bones this frame.
    bool Unseen();
    /// Finds what is drawn under the object and what reads the pose there (colliders, cameras).
    void ScanParts();
    void ScanUnder(Transform* t, bool inSkeleton);
    bool IsBone(const Transform* t) const;
    bool PinnedByCollider() const;
    /// The figure's reach in the pose of the moment: a sphere about the object holding all it draws, with
    /// room for the limbs to swing.
    void MeasureReach();
    /// Samples, writes and records the pose of the moment.
    void ShowPose(bool held);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    uint64_t valuesVersion_ = 0;  // moves on with every change of `values_`
    std::vector<LayerRun> layers_;
    std::vector<Hook> hooks_;
    std::vector<PendingHook> pendingHooks_;
    std::vector<PendingEvent> pendingEvents_;
    mutable std::vector<int> warned_;

    // Bound bones, one slot per bone of the controller.
    std::vector<Ref<Transform>> bones_;
    /// Per clip, the first of its tracks' cursors (two a track: rotation, position) in `cursors_`.
    std::vector<size_t> cursorBase_;
    mutable std::vector<uint32_t> cursors_;
    Pose rest_;
    Pose out_;
    Pose sampleA_;
    Pose sampleB_;
    Pose blendA_;
    Pose blendB_;
    /// Per layer, per slot: 1 when the layer writes the bone.
    std::vector<std::vector<uint8_t>> masks_;
    // The last pose written when it was a held one: layer states and weights, and each bone's version.
    bool heldShown_ = false;
    std::vector<std::pair<int, float>> heldLayers_;
    std::vector<uint32_t> heldVersions_;
    bool bound_ = false;
    bool evaluating_ = false;
    // Culling: the reach in world units (0 when nothing is drawn under the object), what reads the pose.
    struct Part {
        Ref<Transform> transform;
        Vector3 min, max;  // the mesh's bounds in the part's space
    };
    float reach_ = 0;
    bool carriesCamera_ = false;
    bool scanned_ = false;
    uint64_t collidersMadeAtScan_ = 0;  // `Collider::madeCount()` at the last scan
    std::vector<Part> parts_;
    std::vector<Ref<Collider>> colliders_;
    bool poseStale_ = false;
    int framesUnseen_ = 0;

    AnimationSystem* system_ = nullptr;
};
